/*
 * Drives the stage-5 boss to chosen moments of its timeline and checks its phase changes, its
 * re-entry from above, several volleys, its beams, its time bombs and its phase-three swing. Each
 * test builds a BossFight and runs Enter until the boss fights. At then writes Boss.Timer directly
 * and steps one frame, so a test can jump to any clock without playing the frames before it. The
 * test then reads the shots that frame made and the boss, beam and enemy tables it left behind.
 */
#include <algorithm>

#include "BossTestSupport.h"
#include "enemies/EnemyKinds.h"
#include "enemies/ShotKinds.h"

namespace {

// The frame ends with the clock one higher unless the boss's script moved it; the phase-change
// rows rely on exactly that difference.
std::vector<EnemyShotRecord> At(BossFight& f, int clock) {
    f.g.Boss.Timer = static_cast<int16_t>(clock);
    return f.Step();
}

} // namespace

// Each threshold is tried just at and just past its value. For example, clock 100 with energy 800
// only ticks to 101, while energy 799 jumps to 360 and starts a re-entry.
TEST(Renoir, PhaseChangesByEnergyOrTime) {
    struct Row {
        const char* name;
        int clock, energy, frameCounter;
        int next; // the clock after the frame: a re-entry when it is 360 or 1051
    };
    // Energy 1200 at power 1: two thirds is 800, a third 400.
    const Row rows[] = {
        {"phase 1 at 800", 100, 800, 100, 101},          {"phase 1 below 800", 100, 799, 100, 360},
        {"phase 1 at frame 3000", 100, 1200, 3000, 101}, {"phase 1 after frame 3000", 100, 1200, 3001, 360},
        {"phase 2 at 400", 700, 400, 100, 701},          {"phase 2 below 400", 700, 399, 100, 1051},
        {"phase 2 at frame 4100", 700, 1200, 4100, 701}, {"phase 2 after frame 4100", 700, 1200, 4101, 1051},
        {"phase 2 loops back", 1050, 1200, 100, 611},    {"phase 3 below 400 goes on", 1500, 10, 4500, 1501},
        {"phase 3 starts over", 1999, 1200, 100, 1051},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        BossFight f(5);
        f.Enter();
        // Every row's energy figures assume a maximum of 1200, so a different maximum stops the
        // row before its numbers can mislead.
        ASSERT_EQ(f.g.BossMaxEnergy, 1200);
        f.g.Boss.Energy = static_cast<int16_t>(r.energy);
        f.g.FrameCounter = static_cast<int16_t>(r.frameCounter);
        At(f, r.clock);
        EXPECT_EQ(f.g.Boss.Timer, r.next);
        // A re-entry leaves the boss inactive with a countdown of 64; an ordinary tick leaves it
        // active with no countdown.
        const bool reEnters = r.next == 360 || r.next == 1051;
        EXPECT_EQ(f.g.Boss.Active, !reEnters);
        EXPECT_EQ(f.g.Boss.Countdown, reEnters ? 64 : 0);
    }
}

TEST(Renoir, ReEntersAboveTheFieldUnhittableWithoutNewEnergy) {
    for (const int phase : {360, 1051}) {
        SCOPED_TRACE(phase);
        BossFight f(5);
        f.Enter();
        EXPECT_EQ(f.g.Boss.X, 155);
        EXPECT_EQ(f.g.Boss.Y, 128); // materialised in place
        // This energy sits under each phase's threshold: 700 is below 800, which triggers phase
        // 1's change at clock 5, and 300 is below 400, which triggers phase 2's change at clock
        // 800.
        f.g.Boss.Energy = phase == 360 ? 700 : 300;
        At(f, phase == 360 ? 5 : 800);
        ASSERT_EQ(f.g.Boss.Timer, phase);
        int frames = 0;
        while (!f.g.Boss.Active && frames < 100) {
            // A player shot is laid on the boss every frame of the re-entry. The unchanged energy
            // afterwards shows none of them landed.
            f.g.PlayerShotTable[0] = PlayerShotRecord{0, f.g.Boss.X, f.g.Boss.Y, 0, 270, 0, 0, true};
            f.g.PlayerShotsHitBoss();
            f.Step();
            ++frames;
        }
        // The loop stops at 100 frames so that a boss that never becomes active fails the test
        // instead of hanging it.
        EXPECT_EQ(frames, 64);
        EXPECT_EQ(f.g.Boss.Energy, phase == 360 ? 700 : 300);
        EXPECT_EQ(f.g.Boss.X, 155);
        EXPECT_EQ(f.g.Boss.Y, -130);
        // The warning sound belongs to the first re-entry alone.
        EXPECT_EQ(f.Sounds(f.g.WarnSound), phase == 360 ? 1 : 0);
    }
}

TEST(Renoir, VolleysThatAreEasyToMiscount) {
    // Difficulty 0 is easy.
    BossFight easy(5, 0);
    easy.Enter();
    EXPECT_TRUE(At(easy, 270).empty()); // volley V is not fired on easy

    BossFight f(5);
    f.Enter();
    std::vector<EnemyShotRecord> shots = At(f, 270);
    ASSERT_EQ(Moving(shots, ShotKind::Steered), 10);
    // The second left point is 14 pixels right of the first, with headings 135 and 90.
    auto from = [&](int dx, int dy) {
        return std::find_if(shots.begin(), shots.end(), [&](const EnemyShotRecord& s) {
            return s.Speed != 0 && s.X == 155 + dx && s.Y == 128 + dy;
        });
    };
    ASSERT_NE(from(-70, -48), shots.end());
    EXPECT_EQ(from(-70, -48)->Heading, 135);
    ASSERT_NE(from(-56, -48), shots.end());
    EXPECT_EQ(from(-56, -48)->Heading, 90);

    // The V of thirty: 85 and 95 degrees at 18, down to 15 and 165 at 4.
    shots = At(f, 190);
    ASSERT_EQ(Moving(shots), 30);
    EXPECT_EQ(shots[0].Heading, 85);
    EXPECT_EQ(shots[0].Speed, 18);
    EXPECT_EQ(shots[14].Heading, 15);
    EXPECT_EQ(shots[14].Speed, 4);
    EXPECT_EQ(shots[29].Heading, 165);
    EXPECT_EQ(Moving(At(f, 184), ShotKind::Fast), 4); // t Mod 30 = 4: the falling cross

    // Phase 2's beams at the ship, shorter each time.
    f.g.Player.X = 90;
    for (const auto& [clock, duration] : {std::pair{400, 120}, {450, 90}, {500, 60}}) {
        // Clearing the beams first means each clock's single beam is the one counted.
        f.ClearBeams();
        At(f, clock);
        ASSERT_EQ(f.g.BeamCount, 1);
        EXPECT_EQ(f.g.BeamTable[0].X, 90);
        EXPECT_EQ(f.g.BeamTable[0].Owner, -1);
        EXPECT_EQ(f.g.BeamTable[0].Radius, 20);
        EXPECT_EQ(f.g.BeamTable[0].Duration, duration);
    }

    // Time bombs, the middle one lower.
    f.g.Boss.X = 155;
    f.g.Boss.Y = 100;
    At(f, 950);
    ASSERT_EQ(f.g.EnemyCount, 3);
    EXPECT_EQ(f.g.EnemyTable[0].Kind, EnemyKind::TimeBombShort);
    EXPECT_EQ(f.g.EnemyTable[0].X, 75);
    EXPECT_EQ(f.g.EnemyTable[0].Y, 164);
    EXPECT_EQ(f.g.EnemyTable[1].Y, 220);
}

TEST(Renoir, PhaseThreeSwingTurnsOnlyOnEveryTenthFrame) {
    BossFight f(5);
    f.Enter();
    // Energy 100 sits below every threshold, so the clocks used here stay in phase three.
    f.g.Boss.Energy = 100;
    f.g.Boss.X = 118;
    f.g.Boss.VX = -4;
    // At clock 1345, X goes from 118 to 114. The next step would still pass 114 without a turn,
    // because 1345 is not a tenth frame.
    At(f, 1345);
    EXPECT_EQ(f.g.Boss.VX, -4); // off the tenth frame it keeps going
    EXPECT_EQ(f.g.Boss.X, 114);
    std::vector<EnemyShotRecord> shots = At(f, 1350);
    EXPECT_EQ(f.g.Boss.VX, 4);
    EXPECT_EQ(Moving(shots), 30); // two fans of fifteen
}
