#include <algorithm>
#include <set>

#include "BossTestSupport.h"
#include "enemies/ShotKinds.h"

TEST(Spider, EntryRainSlideAndSway) {
    for (int d = 0; d <= 2; ++d) {
        SCOPED_TRACE(testing::Message() << "difficulty " << d);
        BossFight f(1, d);
        f.TakeShots();
        for (int frame = 1; frame <= 64; ++frame) {
            const std::vector<EnemyShotRecord> rain = f.Step();
            const int c = f.g.Boss.Countdown;
            if (c == 63) {
                for (const SceneryRecord& s : f.g.SceneryTable)
                    EXPECT_TRUE(s.Active); // the field rushes past
            }
            ASSERT_EQ(static_cast<int>(rain.size()), c == 0 ? 0 : c >= 16 ? 8 : c / 2 + 1) << c;
            for (const EnemyShotRecord& s : rain) {
                EXPECT_EQ(s.Kind, ShotKind::Puff);
                EXPECT_TRUE(s.X >= 0 && s.X < 320 && s.Y >= -8 && s.Y < 92);
                EXPECT_TRUE(s.Heading >= 60 && s.Heading <= 120 && s.Speed >= 2 && s.Speed <= 6);
            }
            EXPECT_EQ(f.g.Boss.Y, c >= 33 ? -128 : -128 + 8 * (33 - c)) << c;
        }
        EXPECT_TRUE(f.g.Boss.Active);
        EXPECT_EQ(f.g.Boss.Y, 136);
        EXPECT_EQ(f.g.Boss.VX, d == 2 ? 2 : 0);

        // Phase A: two streams with their sparks, every 4th frame on easy, every 2nd otherwise; only
        // on hard does it sway from side to side, the stars drifting with it.
        int minX = 999, maxX = -999, volleys = 0;
        std::set<int> drift;
        for (int t = 0; t < 150; ++t) {
            const std::vector<EnemyShotRecord> shots = f.Step();
            if (!shots.empty()) {
                ++volleys;
                EXPECT_EQ(shots.size(), 4u);
                EXPECT_EQ(Moving(shots), 2);
            }
            minX = std::min<int>(minX, f.g.Boss.X);
            maxX = std::max<int>(maxX, f.g.Boss.X);
            drift.insert(f.g.ScrollDX);
        }
        EXPECT_EQ(volleys, d == 0 ? 38 : 75);
        EXPECT_EQ(minX, d == 2 ? 129 : 155); // it turns when its next step would pass 128 or 192
        EXPECT_EQ(maxX, d == 2 ? 191 : 155);
        EXPECT_EQ(drift, (d == 2 ? std::set<int>{-1, 1} : std::set<int>{0}));
        EXPECT_EQ(f.g.BeamCount, d > 0 ? 2 : 0); // at clock 10, from both sides
    }
}

TEST(Spider, PhaseBStartsOnlyFromClock150OnceBelowAThird) {
    BossFight f(1);
    f.Enter();
    f.g.Boss.Energy = static_cast<int16_t>(f.g.BossMaxEnergy / 3 - 1);
    f.g.Boss.X = 135;
    for (int t = 0; t < 150; ++t) f.Step();
    EXPECT_EQ(f.g.Boss.Timer, 150); // the damage done before clock 150 changes nothing yet
    f.Step();
    EXPECT_EQ(f.g.Boss.Timer, 301);
    EXPECT_EQ(f.g.Boss.VX, 1);  // (155 - 135) \ 20
    EXPECT_EQ(f.g.Boss.VY, -6); // (0 - 136) \ 20
    EXPECT_EQ(f.g.Boss.X, 136); // the movement step still runs
    for (int t = 301; t <= 320; ++t) f.Step();
    f.ClearBeams();
    f.Step(); // clock 321: it stops and hangs its curtain of beams
    EXPECT_EQ(f.g.Boss.VX, 0);
    EXPECT_EQ(f.g.Boss.VY, 0);
    EXPECT_EQ(f.g.BeamCount, 5);
    EXPECT_EQ(f.g.BeamTable[4].Radius, 30); // the middle one, 20 + 10d
    BossFight hard(1, 2);
    hard.Enter();
    hard.g.Boss.Timer = 321;
    hard.ClearBeams();
    hard.Step();
    EXPECT_EQ(hard.g.BeamCount, 7);
}

TEST(Spider, PhaseBSprayOpensOutAndFinallyFiresUpwards) {
    BossFight f(1);
    f.Enter();
    f.g.Boss.Timer = 521;
    std::vector<EnemyShotRecord> shots = f.Step();
    auto fromBelow = [&](const std::vector<EnemyShotRecord>& all) {
        std::vector<int> headings;
        for (const EnemyShotRecord& s : all)
            if (s.Y == f.g.Boss.Y - f.g.Boss.VY + 160 && s.Kind == ShotKind::Fast)
                headings.push_back(s.Heading);
        return headings;
    };
    EXPECT_EQ(fromBelow(shots), (std::vector<int>{90, 90}));
    f.g.Boss.Timer = 600;
    shots = f.Step();
    EXPECT_EQ(fromBelow(shots), (std::vector<int>{90, 90, 135, 45, 180, 0, 225, -45, 270, -90}));
    EXPECT_EQ(f.g.Boss.Timer, 301); // and round again, rising back first
    EXPECT_EQ(f.g.Boss.VY, (0 - (f.g.Boss.Y - f.g.Boss.VY)) / 20);
}
