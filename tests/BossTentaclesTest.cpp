#include "BossTestSupport.h"
#include "enemies/EnemyKinds.h"
#include "enemies/ShotKinds.h"

namespace {

// Runs the boss from clock `from` for `frames` frames; returns every shot it made.
std::vector<EnemyShotRecord> RunFrom(BossFight& f, int from, int frames) {
    f.g.Boss.Timer = static_cast<int16_t>(from);
    std::vector<EnemyShotRecord> all;
    for (int i = 0; i < frames; ++i) {
        const std::vector<EnemyShotRecord> shots = f.Step();
        all.insert(all.end(), shots.begin(), shots.end());
    }
    return all;
}

} // namespace

TEST(Tentacles, SweepsUpThroughTheFieldThenComesDownFromTheTop) {
    BossFight f(3);
    for (int frame = 1; frame <= 63; ++frame) {
        f.Step();
        ASSERT_EQ(f.g.Boss.Y, 480 - 8 * frame) << frame;
    }
    f.Step();
    EXPECT_TRUE(f.g.Boss.Active);
    EXPECT_EQ(f.g.Boss.X, 155);
    EXPECT_EQ(f.g.Boss.Y, -120);
    EXPECT_EQ(f.g.Boss.VY, 2);
    for (int t = 0; t <= 120; ++t) f.Step();
    EXPECT_EQ(f.g.Boss.Y, 120); // two pixels a frame until it stops at clock 120
    EXPECT_EQ(f.g.Boss.VY, 0);
}

TEST(Tentacles, VolleySizesByDifficulty) {
    struct Row {
        int d;
        int streamShots; // clock 0: every gun of the loop, only two of them real
        int ring;        // clock 135: the aimed ring
        int sprayFrames; // clock 161..190: frames with a spray
        int tipShots;    // clock 720: the tentacle tips (with their sparks)
        int tipKind;     // slow steered shots, homing on hard
        int minions;     // clock 361..640
    };
    const Row rows[] = {
        {0, 2, 36, 5, 4, ShotKind::Steered, 3},
        {1, 4, 36, 10, 8, ShotKind::Steered, 5},
        {2, 6, 72, 10, 12, ShotKind::Homing, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "difficulty " << r.d);
        BossFight f(3, r.d);
        f.Enter();
        std::vector<EnemyShotRecord> shots = RunFrom(f, 0, 1);
        EXPECT_EQ(static_cast<int>(shots.size()), r.streamShots);
        EXPECT_EQ(Moving(shots), 2);

        shots = RunFrom(f, 135, 1);
        EXPECT_EQ(Moving(shots), r.ring);
        EXPECT_EQ(static_cast<int>(shots.size()), r.ring + 1); // and a spark

        int sprays = 0;
        f.g.Boss.Timer = 161;
        for (int t = 161; t <= 190; ++t) {
            shots = f.Step();
            if (shots.empty()) continue;
            ++sprays;
            EXPECT_EQ(Moving(shots), 2);
            EXPECT_EQ(static_cast<int>(shots.size()), r.streamShots);
        }
        EXPECT_EQ(sprays, r.sprayFrames);

        shots = RunFrom(f, 720, 1);
        EXPECT_EQ(Moving(shots, ShotKind::Straight), 2); // the mouths' spray, every 4th frame
        EXPECT_EQ(Moving(shots, r.tipKind), 4);
        EXPECT_EQ(static_cast<int>(shots.size()) - 4, r.tipShots);

        f.g.Boss.X = 155;
        f.g.Boss.Y = 400;
        f.g.Boss.VX = f.g.Boss.VY = 0;
        RunFrom(f, 361, 280);
        EXPECT_EQ(f.g.EnemyCount, r.minions);
        const EnemyRecord& first = f.g.EnemyTable[0];
        EXPECT_EQ(first.Kind, EnemyKind::Chaser);
        EXPECT_EQ(first.X, 155 - 48); // clock 400: the left side
        EXPECT_EQ(first.Y, 400 - 64);
        EXPECT_EQ(first.Hits, r.d == 0 ? 15 : 20);
        if (r.d > 0) {
            EXPECT_EQ(f.g.EnemyTable[1].X, 155 + 48); // clock 450: the right
        }
    }
}

TEST(Tentacles, MovesTheWayItsNumbersRound) {
    BossFight f(3);
    f.Enter();
    // The sweep turns only once the boss is already past 100..220.
    f.g.Boss.X = 221;
    f.g.Boss.VX = 2;
    RunFrom(f, 200, 1);
    EXPECT_EQ(f.g.Boss.VX, -2);
    EXPECT_EQ(f.g.Boss.X, 219);

    // Towards the top centre by integer division, truncated toward zero.
    f.g.Boss.X = 100;
    f.g.Boss.Y = 100;
    RunFrom(f, 300, 1);
    EXPECT_EQ(f.g.Boss.VX, 3);  // 55 \ 18
    EXPECT_EQ(f.g.Boss.VY, -5); // -100 \ 18

    // The fall: 1 + 2 + ... + 30 pixels.
    f.g.Boss.Y = 0;
    RunFrom(f, 320, 41);
    EXPECT_EQ(f.g.Boss.Y, 465);
    EXPECT_EQ(f.g.Boss.VY, 0);

    // Back to (155, 40) in ten frames, each step rounded once, halves to even.
    f.g.Boss.X = 130;
    f.g.Boss.Y = 55;
    RunFrom(f, 800, 1);
    EXPECT_EQ(f.g.Boss.VX, 2);  // 2.5
    EXPECT_EQ(f.g.Boss.VY, -2); // -1.5

    RunFrom(f, 880, 1);
    EXPECT_EQ(f.g.Boss.X, 60); // out of sight, top left
    EXPECT_EQ(f.g.Boss.Y, -120);

    RunFrom(f, 1219, 1);
    EXPECT_EQ(f.g.Boss.Timer, 0);
    EXPECT_EQ(f.g.Boss.VY, 2);
}

TEST(Tentacles, CrossingUnderColumnsWithBeamsOnHard) {
    for (int d : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "difficulty " << d);
        BossFight f(3, d);
        f.Enter();
        std::vector<EnemyShotRecord> shots = RunFrom(f, 1110, 1);
        EXPECT_EQ(Moving(shots, ShotKind::Fast), 10);
        for (const EnemyShotRecord& s : shots) EXPECT_TRUE(s.Speed == 32 && s.Heading == 90);
        EXPECT_EQ(f.g.BeamCount, d == 2 ? 2 : 0);
        if (d == 2) {
            EXPECT_EQ(f.g.BeamTable[0].OffsetX, -66);
            EXPECT_EQ(f.g.BeamTable[0].OffsetY, 96);
            RunFrom(f, 1120, 1);
            EXPECT_EQ(f.g.BeamTable[2].OffsetX, -92); // every 20th frame the outer tips
            EXPECT_EQ(f.g.BeamTable[2].OffsetY, 70);
        }
        f.ClearBeams();
        f.g.Boss.VX = 2;
        RunFrom(f, 1180, 1);
        EXPECT_EQ(f.g.BeamCount, d == 2 ? 6 : 4); // on hard the usual pair comes too
        EXPECT_EQ(f.g.Boss.VX, 0);
    }
}
