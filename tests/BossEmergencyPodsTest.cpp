/*
 * Each test starts the extra fight for one stage, steps it frame by frame and checks ExtraBoss's
 * position, velocity and timer along with the shots each Step returns. Moving counts the shots
 * that move, optionally of one kind. Writing Timer directly jumps the fight to a chosen point of
 * its script. The step after that write then acts as that frame, so a record copied beforehand is
 * where the shots start.
 */
#include <algorithm>
#include <set>

#include "BossTestSupport.h"
#include "enemies/ShotKinds.h"

TEST(EmergencyPods, MitchamKaiClimbsThenSwaysALittlePastItsLimits) {
    BossFight f(1);
    f.StartExtraFight();
    BossRecord& e = f.g.ExtraBoss;
    const int y = e.Y;
    int volleys = 0;
    // Frames 0 to 100 are 101 frames. Eleven frames with exactly two moving shots fits one pair
    // every tenth frame, counting frame 0.
    for (int t = 0; t <= 100; ++t) volleys += Moving(f.Step()) == 2 ? 1 : 0;
    EXPECT_EQ(volleys, 11);
    EXPECT_EQ(e.Y, y - 50); // 5 pixels in every 10 frames
    EXPECT_EQ(e.VX, 5);
    int minX = e.X, maxX = e.X;
    for (int t = 101; t <= 199; ++t) {
        f.Step();
        minX = std::min<int>(minX, e.X);
        maxX = std::max<int>(maxX, e.X);
    }
    // With VX 5 the pod turns only after it has passed 300, so it reaches 305. At the left side it
    // turns after passing below 20, which gives 15.
    EXPECT_EQ(maxX, 305); // it turns only once beyond 300, and below 20
    EXPECT_EQ(minX, 15);
}

TEST(EmergencyPods, MitchamMk2OnEasySkipsItsSecondStep) {
    for (int d = 0; d <= 1; ++d) {
        SCOPED_TRACE(testing::Message() << "difficulty " << d);
        BossFight f(2, d);
        f.StartExtraFight();
        f.g.ExtraBoss.X = 100;
        // wingShots sums Steered shots over all frames. fanFrames counts only frames after 60 that
        // bring exactly five moving shots.
        int wingShots = 0, fanFrames = 0;
        for (int t = 0; t <= 120; ++t) {
            const std::vector<EnemyShotRecord> shots = f.Step();
            if (t == 60) {
                // The X set above does not change the climb. Y is checked only at frame 60.
                EXPECT_EQ(f.g.ExtraBoss.Y, 60); // climbed 60 pixels
            }
            wingShots += Moving(shots, ShotKind::Steered);
            fanFrames += t > 60 && Moving(shots) == 5 ? 1 : 0;
        }
        EXPECT_EQ(wingShots, d == 0 ? 0 : 6);
        EXPECT_EQ(fanFrames, d == 0 ? 4 : 0);
        EXPECT_EQ(f.g.ExtraBoss.VX, d == 0 ? 0 : 1); // the move at 120: (155 - 100) \ 40
        EXPECT_EQ(f.g.ExtraBoss.VY, d == 0 ? 0 : -1);
    }
}

TEST(EmergencyPods, Mitcham3GunsAndRing) {
    BossFight f(3);
    f.StartExtraFight();
    std::multiset<int> headings;
    // Only the first frame's moving shots are recorded. Their headings must be exactly one each of
    // 60, 75, 105 and 120, all at speed 12.
    for (const EnemyShotRecord& s : f.Step())
        if (s.Speed > 0) {
            headings.insert(s.Heading);
            EXPECT_EQ(s.Speed, 12);
        }
    EXPECT_EQ(headings, (std::multiset<int>{60, 75, 105, 120}));
    f.g.ExtraBoss.Timer = 250;
    // The copy is taken before Step, so the ring's positions are measured from where the pod stood
    // when it fired.
    const BossRecord before = f.g.ExtraBoss;
    const std::vector<EnemyShotRecord> shots = f.Step();
    int ring = 0;
    for (const EnemyShotRecord& s : shots) {
        // Straight shots at speed 10 mark the ring. This filter leaves out any other shots fired
        // on the same frame.
        if (s.Kind != ShotKind::Straight || s.Speed != 10) continue;
        ++ring;
        if (s.Heading == 90) {
            EXPECT_TRUE(s.X == before.X && s.Y == before.Y + 16); // 16 pixels out
        }
    }
    EXPECT_EQ(ring, 24);
    // Before the fast triples of the ellipse, its one spark heads down.
    f.g.ExtraBoss.Timer = 390;
    // The spark is the only shot of this frame. It has speed 0 and appears 32 pixels below the
    // pod's position before the step.
    const BossRecord pod = f.g.ExtraBoss;
    const std::vector<EnemyShotRecord> spark = f.Step();
    ASSERT_EQ(spark.size(), 1u);
    EXPECT_EQ(spark[0].Speed, 0);
    EXPECT_EQ(spark[0].Heading, 90);
    EXPECT_TRUE(spark[0].X == pod.X && spark[0].Y == pod.Y + 32);
}

TEST(EmergencyPods, Mitcham4LeavesItsFirstLoopAtThirtyPercent) {
    // Energy 180 takes the branch and 181 does not, so the energy limit includes 180.
    for (const int energy : {180, 181}) {
        SCOPED_TRACE(energy);
        BossFight f(4);
        f.StartExtraFight();
        f.g.ExtraBoss.Timer = 100;
        f.g.ExtraBoss.Y = 125;
        f.g.ExtraBoss.VY = 0;
        f.g.ExtraBoss.Energy = static_cast<int16_t>(energy);
        f.Step();
        // With 180 the timer jumps to 370 and VY is set toward Y 100. With 181 the first loop just
        // goes on to 101.
        EXPECT_EQ(f.g.ExtraBoss.Timer, energy == 180 ? 370 : 101);
        EXPECT_EQ(f.g.ExtraBoss.VY, energy == 180 ? -2 : 0); // (100 - 125) / 10, to even
    }
    for (int d = 0; d <= 1; ++d) { // the random spray of the second loop, slower on easy
        BossFight f(4, d);
        f.StartExtraFight();
        f.g.ExtraBoss.Timer = 384;
        const std::vector<EnemyShotRecord> shots = f.Step();
        ASSERT_EQ(shots.size(), 10u);
        for (const EnemyShotRecord& s : shots) {
            EXPECT_TRUE(s.Heading >= 45 && s.Heading <= 135);
            // The ten shots spread between 45 and 135 degrees. Their speed range drops from 12 to
            // 16 down to 8 to 12 on difficulty 0.
            EXPECT_TRUE(s.Speed >= (d == 0 ? 8 : 12) && s.Speed <= (d == 0 ? 12 : 16)) << s.Speed;
        }
    }
}
