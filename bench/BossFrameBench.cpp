// The cost of one play frame during a boss fight, each boss at its busiest: its beams up, its
// biggest volleys, its death, with the enemy-shot table full and the ship firing. Each iteration
// runs one whole frame (the 47 routines) from the same starting state.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "FrameSnapshot.h"
#include "core/ExtraOptions.h"
#include "core/Game.h"
#include "platform/SurfacePng.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// One benchmarked case: the stage and difficulty handed to StartNewGameValues, and the Pose that
// runs after the bosses are set up and just before the shot tables are refilled and the snapshot
// is taken.
struct Moment {
    const char* Name;
    int Stage, Difficulty;
    bool Extra;                      // the extra boss's fight (phase 5); false: the stage boss
    std::function<void(Game&)> Pose; // puts the boss into its moment, its beams and minions up
};

// Plays frames from boss clock `from` up to clock `to`, so what it spawns on the way is up.
void RunBossTo(Game& g, int from, int to) {
    // The record is picked from StagePhase at the time of the call, so after the constructor has
    // switched to Phase::ExtraBoss it is the extra boss's clock that moves.
    BossRecord& b = g.StagePhase == Phase::StageBoss ? g.Boss : g.ExtraBoss;
    b.Timer = static_cast<int16_t>(from);
    // The loop stops when the clock equals `to` or after 1000 frames, whichever comes first. If
    // the clock rises by one each frame, RunBossTo(g, 321, 345) plays 24 frames.
    for (int i = 0; i < 1000 && b.Timer != to; ++i) g.PlayFrame();
}

void Dying(Game& g, int clock) {
    // The record is bound before DefeatBoss runs, so it follows the phase as it stood on entry.
    BossRecord& b = g.StagePhase == Phase::StageBoss ? g.Boss : g.ExtraBoss;
    g.DefeatBoss();
    // Countdown is written after DefeatBoss, so each frame starts from this value whatever
    // DefeatBoss left there.
    b.Countdown = static_cast<int16_t>(clock);
}

// Each entry becomes its own benchmark. A pose either plays frames through a clock window with
// RunBossTo, or writes the boss fields directly (Active, Countdown, Timer) to land partway through
// a sequence without playing up to it.
const Moment kMoments[] = {
    {"spider entry", 1, 2, false,
     [](Game& g) {
         g.Boss.Active = false;
         g.Boss.Countdown = 20;
     }},
    {"spider beams", 1, 2, false, [](Game& g) { RunBossTo(g, 321, 345); }},
    {"spider spray", 1, 2, false, [](Game& g) { RunBossTo(g, 590, 600); }},
    {"spider blows apart", 1, 1, false, [](Game& g) { Dying(g, 59); }},
    {"spider death disc", 1, 1, false, [](Game& g) { Dying(g, 85); }},
    {"eye columns and orbs", 2, 2, false,
     [](Game& g) {
         // Two windows in turn: the frames at 40 to 41 play first, then the clock jumps to 331,
         // and whatever those first frames left in the tables is still there.
         RunBossTo(g, 40, 41);
         RunBossTo(g, 331, 350);
     }},
    {"eye beams", 2, 2, false, [](Game& g) { RunBossTo(g, 590, 600); }},
    {"eye mesh", 2, 2, false,
     [](Game& g) {
         g.Boss.Active = false;
         g.Boss.Countdown = 2;
         g.BossMode = 0;
         g.Boss.Timer = 381;
     }},
    {"tentacles sweeping in", 3, 2, false,
     [](Game& g) {
         g.Boss.Active = false;
         g.Boss.Countdown = 8;
         g.Boss.Y = 100;
     }},
    {"tentacles ring of 72", 3, 2, false, [](Game& g) { RunBossTo(g, 120, 135); }},
    {"tentacles columns and beams", 3, 2, false, [](Game& g) { RunBossTo(g, 1100, 1130); }},
    {"death columns", 4, 2, false, [](Game& g) { RunBossTo(g, 150, 200); }},
    {"death core darting", 4, 2, false,
     [](Game& g) {
         RunBossTo(g, 250, 300);
         RunBossTo(g, 480, 500);
     }},
    {"death growing back", 4, 2, false,
     [](Game& g) {
         g.Boss.Active = false;
         g.Boss.Countdown = 20;
         g.Boss.Timer = 721;
     }},
    {"renoir v of thirty", 5, 2, false, [](Game& g) { RunBossTo(g, 170, 190); }},
    {"renoir torn", 5, 2, false,
     [](Game& g) {
         g.Boss.Active = false;
         g.Boss.Countdown = 30;
         g.Boss.Timer = 360;
     }},
    {"renoir sheared", 5, 2, false,
     [](Game& g) {
         g.Boss.Active = false;
         g.Boss.Countdown = 2;
         g.Boss.Timer = 1051;
     }},
    {"renoir fans of fifteen", 5, 2, false, [](Game& g) { RunBossTo(g, 1330, 1350); }},
    {"renoir three turning pairs", 5, 2, false, [](Game& g) { RunBossTo(g, 1800, 1830); }},
    {"r s f pentagon turning", 6, 2, false,
     [](Game& g) {
         // The first four enemy records get the boss's starting clock, 540, so they begin in step
         // with it.
         for (int i = 0; i < 4; ++i) g.EnemyTable[i].Timer = 540;
         RunBossTo(g, 540, 690);
     }},
    {"r s f circle and pods", 6, 2, false,
     [](Game& g) {
         g.EnemyCount = 2; // two pods left: program C
         // Records 2 and 3 are switched off so the table agrees with the count of two, and the two
         // that remain are given the boss's clock of 2480.
         for (int i = 2; i < 4; ++i) g.EnemyTable[i].Active = false;
         for (int i = 0; i < 2; ++i) g.EnemyTable[i].Timer = 2480;
         RunBossTo(g, 2480, 2520);
     }},
    {"battleship side fans", 6, 2, true, [](Game& g) { RunBossTo(g, 190, 210); }},
    {"battleship rays", 6, 2, true, [](Game& g) { RunBossTo(g, 431, 470); }},
    {"battleship beams and fans", 6, 2, true, [](Game& g) { RunBossTo(g, 880, 900); }},
    {"battleship death", 6, 1, true, [](Game& g) { Dying(g, 59); }},
    {"mitcham kai", 1, 2, true, [](Game& g) { RunBossTo(g, 200, 220); }},
    {"mitcham mk2", 2, 2, true, [](Game& g) { RunBossTo(g, 270, 300); }},
    {"mitcham 3 ring", 3, 2, true, [](Game& g) { RunBossTo(g, 240, 250); }},
    {"mitcham 4 beam and ring", 4, 2, true,
     [](Game& g) {
         RunBossTo(g, 0, 11);
         RunBossTo(g, 281, 290);
     }},
    {"mitcham 4 death", 4, 1, true, [](Game& g) { Dying(g, 60); }},
    {"pod escaping", 2, 1, false,
     [](Game& g) {
         g.Boss.Active = false;
         // The phase is set before SetUpExtraBoss, so the extra boss is prepared for the pod's
         // escape rather than for its fight.
         g.StagePhase = Phase::PodEscape;
         g.SetUpExtraBoss();
         g.ExtraBoss.Countdown = 30;
     }},
};

// Builds one posed game and keeps its snapshot. If StartUp fails, ok stays false and nothing after
// it runs.
struct BossBench {
    explicit BossBench(const Moment& m)
        : host(std::string(KORVAXION_GAME_DIR) + "/font.ttf"), game(host, KORVAXION_GAME_DIR, 12345) {
        game.RecordPath = "/dev/null"; // never write the build's record file
        ok = game.StartUp();
        if (!ok) return;
        Game& g = game;
        g.Difficulty = static_cast<uint8_t>(m.Difficulty);
        g.StageNumber = static_cast<int16_t>(m.Stage);
        // Difficulty and stage are written first so StartNewGameValues starts from them.
        g.StartNewGameValues();
        g.ExtraFlagsA = ExtraA::Missless; // the ship stays in play whatever hits it
        g.WaitSetting = 0;
        g.Player.ShipType = 0;
        g.Player.PowerLevel = 3;
        g.Player.X = 160;
        g.Player.Y = 420;
        g.Player.SpriteX = 32;
        g.Player.Arrived = true;
        g.Player.Energy = 60;
        g.StagePhase = Phase::Stage;
        g.TimelineHold = true;
        g.StartBoss();
        for (int i = 0; i < 64; ++i) g.UpdateBoss();
        if (m.Extra) {
            g.Boss.Active = false; // long gone, its escorts with it
            g.Boss.Countdown = 0;
            // The table and EnemyCount are cleared together so the count matches the table.
            for (EnemyRecord& e : g.EnemyTable) e.Active = false;
            g.EnemyCount = 0;
            g.StagePhase = Phase::ExtraBoss;
            g.SetUpExtraBoss();
            g.LoadBossSheet();
            for (int i = 0; i < 64; ++i) g.UpdateExtraBoss();
        }
        g.Boss.Energy = g.BossMaxEnergy; // no phase change on the way
        m.Pose(g);
        // The frame counter is fixed after the pose, so every moment starts with the same counter
        // however many frames its pose played.
        g.FrameCounter = 100;
        g.TimelineHold = true;
        // Whatever the pose's frames fired is cleared, so the table holds only what FillShots puts
        // there.
        for (EnemyShotRecord& shot : g.EnemyShotTable) shot.Active = false;
        g.EnemyShotCount = 0;
        FillShots();
        // The snapshot is taken last, so each timed iteration restores exactly this state.
        start.Take(g);
    }

    // The enemy-shot table full of mixed kinds, and the ship's shots flying.
    void FillShots() {
        static constexpr int kKinds[] = {0, 1, 2, 3, 2, 5, 6, 7, 0, 2, 15, 1, 3, 0, 2, 7};
        // The loop ends on the shot count reaching 255, not on i. For i = 3 it spawns at 167, 221
        // with heading 87, speed 5 and kind kKinds[3] = 3; x stays within 8 to 311 and y within 8
        // to 467.
        for (int i = 0; game.EnemyShotCount < 255; ++i)
            game.SpawnEnemyShot(8 + (i * 53) % 304, 8 + (i * 71) % 460, (i * 29) % 360, 2 + i % 6,
                                kKinds[i % 16]);
        for (int i = 0; i < 120; ++i) {
            PlayerShotRecord& s = game.PlayerShotTable[i];
            // The values follow the record's member order. For i = 7 the first three are 2, 59 and
            // 283.
            s = PlayerShotRecord{static_cast<int16_t>(i % 5),
                                 static_cast<int16_t>(40 + (i * 37) % 240),
                                 static_cast<int16_t>(60 + (i * 89) % 400),
                                 32,
                                 270,
                                 0,
                                 0,
                                 true};
        }
        // The count is set to match the 120 records written above.
        game.PlayerShotCount = 120;
    }

    // host is declared before game, so it is constructed first and already exists when game is
    // built on it.
    HeadlessPlatform host;
    Game game;
    bool ok = false;
    FrameSnapshot start;
};

void RunMoment(benchmark::State& state, const Moment& m) {
    // A new BossBench is built only when a different Moment arrives, and the old one is freed as
    // it is replaced. Repeated runs of the same moment reuse the one already built.
    static std::unique_ptr<BossBench> bench; // one set-up per moment, kept while its runs last
    static const Moment* built = nullptr;
    if (built != &m) {
        bench = std::make_unique<BossBench>(m);
        built = &m;
    }
    if (!bench->ok) {
        state.SkipWithError("the game content is missing: build game_content first");
        return;
    }
    for (auto _ : state) {
        // The restore happens outside the timed part, so only PlayFrame is measured.
        state.PauseTiming();
        bench->start.Restore(bench->game);
        state.ResumeTiming();
        bench->game.PlayFrame();
        // Marking the picture's pixels as used keeps the frame's drawing in the measurement.
        benchmark::DoNotOptimize(bench->game.Picture1.Pixels().data());
    }
    // Set KORVAXION_BENCH_PNG to a folder to look at the moment: a few frames on a clean field.
    if (const char* dir = std::getenv("KORVAXION_BENCH_PNG")) {
        bench->start.Restore(bench->game);
        bench->game.Picture1.SetBackColour(0);
        for (int f = 0; f < 3; ++f) bench->game.PlayFrame();
        WritePng(bench->game.Picture1, std::string(dir) + "/boss " + m.Name + ".png");
    }
}

// Registration runs while statics are initialized. Each lambda holds a reference into kMoments,
// which lasts for the whole program. The names look like "BM_BossFrame/spider beams".
const bool kRegistered = [] {
    for (const Moment& m : kMoments)
        benchmark::RegisterBenchmark((std::string("BM_BossFrame/") + m.Name).c_str(),
                                     [&m](benchmark::State& state) { RunMoment(state, m); })
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
