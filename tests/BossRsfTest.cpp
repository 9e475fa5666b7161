#include <string>

#include "BossTestSupport.h"
#include "enemies/EnemyKinds.h"
#include "enemies/ShotKinds.h"

namespace {

std::vector<EnemyShotRecord> At(BossFight& f, int clock) {
    f.g.Boss.Timer = static_cast<int16_t>(clock);
    return f.Step();
}

// The pods as the core sees them: which slots are alive.
void KeepPods(Game& g, const std::string& alive) {
    g.EnemyCount = 0;
    for (int i = 0; i < 4; ++i) {
        g.EnemyTable[i].Active = alive[i] == '1';
        g.EnemyCount += alive[i] == '1';
    }
}

std::string Kinds(const Game& g) {
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += g.EnemyTable[i].Active ? static_cast<char>('A' + g.EnemyTable[i].Kind - EnemyKind::EscortPodA)
                                    : '-';
    return s;
}

} // namespace

TEST(Rsf, EntryBringsTheFourPodsAndDropsTheCore) {
    BossFight f(6, 1, 2);
    f.g.EnemyTable[1].Active = true; // an enemy still exploding in a pod's slot
    f.g.EnemyTable[1].DeathTimer = 5;
    f.g.EnemyCount = 1;
    for (int frame = 1; frame <= 14; ++frame) f.Step();
    EXPECT_EQ(f.g.Boss.Countdown, 50);
    EXPECT_EQ(Kinds(f.g), "ABCD");
    EXPECT_EQ(f.g.EnemyCount, 4); // the overwritten enemy is not counted twice
    const int xs[4] = {100, 220, 40, 280};
    for (int i = 0; i < 4; ++i) {
        const EnemyRecord& e = f.g.EnemyTable[i];
        EXPECT_EQ(e.X, xs[i]);
        EXPECT_EQ(e.Y, -40);
        EXPECT_EQ(e.Hits, 188); // 187.5 at power 2, to even
        EXPECT_EQ(e.Timer, 0);
    }
    int y = -999;
    while (!f.g.Boss.Active) {
        f.Step();
        if (f.g.Boss.Countdown == 10) y = f.g.Boss.Y;
    }
    EXPECT_EQ(y, -32); // placed at -40 and dropping 8 a frame
    EXPECT_EQ(f.g.Boss.X, 160);
    EXPECT_EQ(f.g.Boss.Y, 40);
    EXPECT_EQ(f.g.Boss.Timer, 50);
    EXPECT_EQ(f.g.Boss.Energy, 500);
}

TEST(Rsf, TableCompactionKeepsTheSurvivorsInOrder) {
    struct Row {
        int clock;
        const char* alive;
        const char* after;
    };
    const Row rows[] = {
        {1021, "0111", "BCD-"}, {1021, "1011", "ACD-"}, {1021, "1101", "ABD-"}, {1021, "1110", "ABC-"},
        {2021, "0101", "BD--"}, {2021, "1001", "AD--"}, {2021, "0011", "CD--"}, {2021, "1100", "AB--"},
        {3021, "0001", "D---"}, {3021, "0100", "B---"}, {3021, "1000", "A---"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.clock << " " << r.alive);
        BossFight f(6);
        f.Enter();
        KeepPods(f.g, r.alive);
        At(f, r.clock);
        EXPECT_EQ(Kinds(f.g), r.after);
    }
}

TEST(Rsf, EachLostPodMovesTheFightOnOnePhase) {
    BossFight f(6);
    f.Enter();
    f.g.Boss.Timer = 300;
    f.Step();
    EXPECT_EQ(f.g.Boss.Timer, 301);
    // Two pods lost in the same frame: phase 2 now, phase 3 only at the end of the next frame.
    KeepPods(f.g, "1010");
    f.Step();
    EXPECT_EQ(f.g.Boss.Timer, 1001);
    EXPECT_TRUE(f.g.CancelBeams);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.g.EnemyTable[i].Timer, 1001);
    f.g.CancelBeams = false;
    f.Step();
    EXPECT_EQ(f.g.Boss.Timer, 2001);
    EXPECT_TRUE(f.g.CancelBeams);
    KeepPods(f.g, "0000");
    f.Step();
    EXPECT_EQ(f.g.Boss.Timer, 3001); // phase 3 knows only its own change
    f.Step();
    EXPECT_EQ(f.g.Boss.Timer, 4001);
    for (int i = 4002; i <= 4100; ++i) f.Step();
    EXPECT_TRUE(f.g.Boss.Active);
    EXPECT_EQ(f.g.Boss.Countdown, 0);
    f.Step(); // clock 4100: it blows itself up
    EXPECT_EQ(f.g.Boss.Countdown, 1);
}

TEST(Rsf, PhaseFourRingsFourTimesOver) {
    BossFight f(6);
    f.Enter();
    KeepPods(f.g, "1000");
    f.g.Boss.Timer = 3320;
    int rings8 = 0, rings16 = 0, frames = 0;
    while (f.g.Boss.Timer != 3361 && frames < 500) {
        const std::vector<EnemyShotRecord> shots = f.Step();
        rings8 += Moving(shots) == 8;
        rings16 += Moving(shots) == 16;
        ++frames;
        if (f.g.Boss.Timer == 3322 && frames > 2) {
            EXPECT_EQ(f.g.EnemyTable[0].Timer, 3321); // the last pod repeats with the core
        }
    }
    EXPECT_EQ(rings8, 8);
    EXPECT_EQ(rings16, 4);
    EXPECT_EQ(frames, 1 + 40 + 3 * 39); // the repeats start at 3322

    // Below the field when the phase starts: it does not withdraw.
    f.g.Boss.Y = 530;
    f.g.Boss.VX = f.g.Boss.VY = 0;
    At(f, 3001);
    EXPECT_EQ(f.g.Boss.VY, 0);
    EXPECT_EQ(f.g.Boss.Y, 530);
    f.g.Boss.Y = 100;
    At(f, 3001);
    EXPECT_EQ(f.g.Boss.VY, -8); // -160 \ 20
}

TEST(Rsf, KillingTheCoreSendsThePodsAway) {
    BossFight f(6);
    f.Enter();
    f.g.Boss.Energy = 1;
    f.g.PlayerShotTable[0] = PlayerShotRecord{0, f.g.Boss.X, f.g.Boss.Y, 0, 270, 0, 0, true};
    f.g.PlayerShotsHitBoss();
    EXPECT_EQ(f.g.Boss.Countdown, 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.g.EnemyTable[i].Timer, 4001);
}
