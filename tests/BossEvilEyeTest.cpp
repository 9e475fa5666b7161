#include <cmath>

#include "BossTestSupport.h"
#include "enemies/EnemyKinds.h"
#include "enemies/ShotKinds.h"

namespace {

// Frames until the condition holds (at most 500).
template <typename Condition> int FramesUntil(BossFight& f, Condition done) {
    int n = 0;
    while (!done() && n < 500) {
        f.Step();
        ++n;
    }
    return n;
}

} // namespace

TEST(EvilEye, HidesTravelsUnseenAndComesBackWhereItLeftOff) {
    BossFight f(2, 2);
    f.Enter();
    for (PointRecord& p : f.g.BossPoints) p = PointRecord{155, 240}; // wherever it goes: here
    f.g.Boss.Y = 115;
    f.g.Boss.Timer = 380;
    const int energy = f.g.Boss.Energy;
    f.Step();
    EXPECT_FALSE(f.g.Boss.Active);
    EXPECT_EQ(f.g.Boss.Countdown, 1);
    EXPECT_EQ(f.g.BossMode, 1);
    EXPECT_EQ(f.g.BossStep, 0);

    // It cannot be hit while hidden.
    f.g.PlayerShotTable[0] = PlayerShotRecord{0, f.g.Boss.X, f.g.Boss.Y, 0, 270, 0, 0, true};
    f.g.PlayerShotsHitBoss();
    EXPECT_EQ(f.g.Boss.Energy, energy);

    EXPECT_EQ(FramesUntil(f, [&] { return f.g.BossMode == 2; }), 64); // fading out
    EXPECT_NE(f.g.BossStep, 0);                                       // never the way-point it left
    EXPECT_EQ(f.g.Boss.VY, 2);                                        // 125 pixels in 50 frames: 2.5, to even
    int travel = 1, shots = 0; // the first step came with the last fading frame
    while (f.g.BossMode != 0 && travel < 100) {
        shots += Moving(f.Step(), ShotKind::Fast); // on hard it shoots as it goes
        ++travel;
    }
    EXPECT_EQ(travel, 50);
    EXPECT_EQ(shots, 49);
    EXPECT_EQ(f.g.Boss.Y, 215);                                     // 25 short: the step is not corrected
    EXPECT_EQ(FramesUntil(f, [&] { return f.g.Boss.Active; }), 64); // fading in
    EXPECT_EQ(f.g.Boss.Timer, 381);
    EXPECT_EQ(f.g.Boss.Energy, energy); // not refilled

    // The last move of the cycle always goes home.
    f.g.Boss.Timer = 580;
    f.Step();
    FramesUntil(f, [&] { return f.g.BossMode == 2; });
    EXPECT_EQ(f.g.BossStep, 0);
}

TEST(EvilEye, OrbsCircleItAndDashOneAfterAnother) {
    BossFight f(2);
    f.Enter();
    f.g.Boss.Timer = 40;
    f.Step();
    ASSERT_EQ(f.g.EnemyCount, 8);
    for (int k = 0; k < 8; ++k) {
        const EnemyRecord& e = f.g.EnemyTable[k];
        EXPECT_EQ(e.Kind, EnemyKind::Orbiter);
        EXPECT_EQ(e.X, std::lround(155 + 100 * std::cos(45 * k * 3.1415 / 180)));
        EXPECT_EQ(e.Y, std::lround(120 + 100 * std::sin(45 * k * 3.1415 / 180)));
        EXPECT_EQ(e.Timer, 10 * k);
        EXPECT_EQ(e.Hits, 200);
    }
    f.g.Boss.Timer = 311;
    f.Step();
    for (int k = 0; k < 8; ++k) EXPECT_EQ(f.g.EnemyTable[k].Timer, 80 + k);

    // No room: no orbs.
    BossFight full(2);
    full.Enter();
    full.g.EnemyCount = 15;
    full.g.Boss.Timer = 40;
    full.Step();
    EXPECT_FALSE(full.g.EnemyTable[0].Active);
}

TEST(EvilEye, VolleysThatAreEasyToMiscount) {
    BossFight f(2);
    f.Enter();
    f.g.Boss.Timer = 331; // four columns of four fast shots
    std::vector<EnemyShotRecord> shots = f.Step();
    EXPECT_EQ(Moving(shots, ShotKind::Fast), 16);
    for (const EnemyShotRecord& s : shots) EXPECT_TRUE(s.Speed == 32 && s.Heading == 90);

    f.g.Boss.Timer = 441; // the aimed fan of seven (k = 3), with the turning pair and a spark
    shots = f.Step();
    EXPECT_EQ(Moving(shots, ShotKind::Straight), 7);
    EXPECT_EQ(Moving(shots, ShotKind::Fast), 2);
    for (const int clock : {381, 401, 421}) {
        f.g.Boss.Timer = static_cast<int16_t>(clock);
        EXPECT_EQ(Moving(f.Step(), ShotKind::Straight), (clock - 381) / 20 + 2) << clock;
    }
    f.ClearBeams();
    f.g.Boss.Timer = 590;
    f.Step();
    EXPECT_EQ(f.g.BeamCount, 1);
    EXPECT_EQ(f.g.BeamTable[0].Radius, 40);
}
