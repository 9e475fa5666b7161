#pragma once
// A boss fight set up by hand: a started game, the ship in control at (160, 400), and the boss of
// the chosen stage started as the timeline starts it (phase 2, the boss sheet loaded).
#include <algorithm>
#include <vector>

#include "EnemyTestSupport.h"

struct BossFight {
    explicit BossFight(int stage, int difficulty = 1, int power = 0, int mode = 0, uint64_t seed = 1)
        : t(seed), g(t.game) {
        EXPECT_TRUE(g.StartUp());
        g.Difficulty = static_cast<uint8_t>(difficulty);
        g.GameMode = static_cast<uint8_t>(mode);
        g.StartStage = 1;
        g.StageNumber = static_cast<int16_t>(stage);
        g.StartNewGameValues();
        g.Player.PowerLevel = static_cast<int16_t>(power);
        g.Player.X = 160;
        g.Player.Y = 400;
        g.Player.Arrived = true;
        g.Player.StateTimer = 0;
        g.StagePhase = Phase::Stage;
        g.Picture1.SetBackColour(0);
        g.StartBoss();
    }

    // Runs the stage boss's entry until it fights (at most 300 frames); its shots are cleared.
    void Enter() {
        for (int i = 0; i < 300 && !(g.Boss.Active && g.Boss.Countdown == 0); ++i) g.UpdateBoss();
        TakeShots();
    }
    // One frame of the boss alone; the shots it made, taken off the table.
    std::vector<EnemyShotRecord> Step() {
        if (g.StagePhase == Phase::StageBoss)
            g.UpdateBoss();
        else
            g.UpdateExtraBoss();
        return TakeShots();
    }
    std::vector<EnemyShotRecord> TakeShots() { return ::TakeShots(g); }
    void ClearBeams() {
        for (BeamRecord& b : g.BeamTable) b.Active = false;
        g.BeamCount = 0;
    }
    // Straight to the extra fight of this stage, entry done.
    void StartExtraFight() {
        g.StagePhase = Phase::ExtraBoss;
        g.SetUpExtraBoss();
        g.LoadBossSheet();
        g.FrameCounter = 0;
        for (int i = 0; i < 64; ++i) g.UpdateExtraBoss();
        TakeShots();
    }
    int Sounds(const std::vector<uint8_t>& sound) const {
        return static_cast<int>(std::count_if(t.host.Audio.SoundStarts.begin(),
                                              t.host.Audio.SoundStarts.end(),
                                              [&](const auto& s) { return s.Data == sound.data(); }));
    }

    TestGame t;
    Game& g;
};

inline int Moving(const std::vector<EnemyShotRecord>& shots, int kind = -1) {
    return static_cast<int>(std::count_if(shots.begin(), shots.end(), [&](const EnemyShotRecord& s) {
        return s.Speed != 0 && (kind < 0 || s.Kind == kind);
    }));
}
