#include "BossTestSupport.h"
#include "enemies/EnemyKinds.h"
#include "enemies/ShotKinds.h"

namespace {

std::vector<EnemyShotRecord> At(BossFight& f, int clock) {
    f.g.Boss.Timer = static_cast<int16_t>(clock);
    return f.Step();
}

int FramesUntilActive(BossFight& f) {
    int n = 0;
    while (!(f.g.Boss.Active && f.g.Boss.Countdown == 0) && n < 200) {
        f.Step();
        ++n;
    }
    return n;
}

} // namespace

TEST(Death, TwoSparksCloseInAsItAppears) {
    BossFight f(4);
    for (int frame = 1; frame <= 64; ++frame) {
        const std::vector<EnemyShotRecord> shots = f.Step();
        const int c = f.g.Boss.Countdown;
        if (c > 39) {
            ASSERT_EQ(shots.size(), 2u) << c;
            EXPECT_EQ(shots[0].X, 6 + 6 * (64 - c));
            EXPECT_EQ(shots[1].X, 304 - 6 * (64 - c));
        } else {
            EXPECT_TRUE(shots.empty()) << c;
        }
    }
}

TEST(Death, ShrinksIntoACoreThatCannotBeHitMeanwhileAndGrowsBack) {
    BossFight f(4);
    f.Enter();
    f.g.Boss.X = 155;
    f.g.Boss.Y = 120;
    const int energy = f.g.Boss.Energy;
    At(f, 250);
    EXPECT_FALSE(f.g.Boss.Active);
    EXPECT_EQ(f.g.Boss.Countdown, 1);
    EXPECT_EQ(f.g.BossMode, 1);
    EXPECT_EQ(f.g.Boss.Timer, 251);
    f.g.PlayerShotTable[0] = PlayerShotRecord{0, f.g.Boss.X, f.g.Boss.Y, 0, 270, 0, 0, true};
    f.g.PlayerShotsHitBoss();
    EXPECT_EQ(f.g.Boss.Energy, energy);

    EXPECT_EQ(FramesUntilActive(f), 63);
    EXPECT_EQ(f.g.Boss.Width, 64);
    EXPECT_EQ(f.g.Boss.Height, 64);
    EXPECT_EQ(f.g.BossMode, 0);
    EXPECT_EQ(f.g.Boss.VY, 0);
    EXPECT_EQ(f.g.Boss.Y, 120 + 3 * 64); // sinking 3 a frame from clock 250 on
    EXPECT_EQ(f.g.Boss.Timer, 251);      // and the core fights at once where the clock left off

    // The core's hit box: 28 pixels either side (32 - 64 \ 16).
    f.g.PlayerShotTable[0] =
        PlayerShotRecord{0, static_cast<int16_t>(f.g.Boss.X + 27), f.g.Boss.Y, 0, 270, 0, 0, true};
    f.g.PlayerShotTable[1] =
        PlayerShotRecord{0, static_cast<int16_t>(f.g.Boss.X + 40), f.g.Boss.Y, 0, 270, 0, 0, true};
    f.g.PlayerShotsHitBoss();
    EXPECT_EQ(f.g.Boss.Energy, energy - 1);

    At(f, 720);
    EXPECT_FALSE(f.g.Boss.Active);
    EXPECT_EQ(f.g.Boss.Countdown, 64);
    EXPECT_EQ(f.g.Boss.X, 155);
    EXPECT_EQ(f.g.Boss.Y, 120);
    EXPECT_EQ(FramesUntilActive(f), 64);
    EXPECT_EQ(f.g.Boss.Width, 224);
    EXPECT_EQ(f.g.Boss.Timer, 721);
    EXPECT_EQ(f.g.Boss.Energy, energy - 1); // not refilled
}

TEST(Death, VolleySizesByDifficulty) {
    struct Row {
        int d;
        int columns;  // clock 0: real shots down from the guns
        int pairs;    // clock 42: real shots of the pairs at 75 and 105 degrees
        int ring;     // clock 301: the rotating ring of the core
        int circling; // clock 381..382: random shots while circling
        int darting;  // clock 482: shots of a dart
    };
    const Row rows[] = {{0, 2, 4, 8, 1, 4}, {1, 3, 6, 12, 2, 4}, {2, 3, 6, 12, 2, 7}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "difficulty " << r.d);
        BossFight f(4, r.d);
        f.Enter();
        std::vector<EnemyShotRecord> shots = At(f, 0);
        EXPECT_EQ(Moving(shots), r.columns);
        EXPECT_EQ(static_cast<int>(shots.size()), 2 * r.columns);
        EXPECT_TRUE(At(f, 1).empty()); // odd frames are quiet
        shots = At(f, 42);
        EXPECT_EQ(Moving(shots), r.pairs);
        for (const EnemyShotRecord& s : shots) EXPECT_TRUE(s.Heading == 75 || s.Heading == 105);
        EXPECT_EQ(Moving(At(f, 301), ShotKind::Fast), r.ring);
        shots = At(f, 381);
        const int odd = Moving(shots);
        EXPECT_EQ(odd + Moving(f.Step()), r.circling);
        EXPECT_EQ(Moving(At(f, 482)), r.darting);
        EXPECT_EQ(Moving(At(f, 190), ShotKind::Fast), 8); // the outer guns' columns
    }
}

TEST(Death, SkullsFromEachGunAndACoreThatBouncesBeforeTheEdge) {
    BossFight f(4);
    f.Enter();
    f.g.Boss.X = 155;
    f.g.Boss.Y = 100;
    for (const int clock : {65, 70, 75}) At(f, clock);
    ASSERT_EQ(f.g.EnemyCount, 3);
    const int expected[3][2] = {{155 - 68, 188}, {155, 196}, {155 + 68, 188}};
    for (int i = 0; i < 3; ++i) {
        const EnemyRecord& e = f.g.EnemyTable[i];
        EXPECT_EQ(e.Kind, EnemyKind::Missile);
        EXPECT_EQ(e.X, expected[i][0]);
        EXPECT_EQ(e.Y, expected[i][1]);
        EXPECT_EQ(e.Heading, 90);
        EXPECT_EQ(e.Speed, 16);
        EXPECT_EQ(e.Hits, 200);
    }

    // The core tests its next position: at x 300 with VX 12 it turns before 310.
    f.g.Boss.Width = f.g.Boss.Height = 64;
    f.g.Boss.X = 300;
    f.g.Boss.Y = 345;
    f.g.Boss.VX = 12;
    f.g.Boss.VY = 6;
    At(f, 491);
    EXPECT_EQ(f.g.Boss.VX, -12);
    EXPECT_EQ(f.g.Boss.X, 288);
    EXPECT_EQ(f.g.Boss.VY, -6);

    // Home in twenty frames, rounded halves to even.
    f.g.Boss.X = 105; // 50 / 20 = 2.5
    f.g.Boss.Y = 150; // -30 / 20 = -1.5
    At(f, 700);
    EXPECT_EQ(f.g.Boss.VX, 2);
    EXPECT_EQ(f.g.Boss.VY, -2);
}
