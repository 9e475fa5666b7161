#include "BossTestSupport.h"
#include "enemies/ShotKinds.h"

namespace {

// The battleship's fight, entry done.
struct Battleship : BossFight {
    explicit Battleship(int difficulty = 1) : BossFight(6, difficulty) {
        g.Boss.Active = false;
        g.Boss.Countdown = 0;
        StartExtraFight();
    }
    BossRecord& E() { return g.ExtraBoss; }
    std::vector<EnemyShotRecord> At(int clock) {
        E().Timer = static_cast<int16_t>(clock);
        return Step();
    }
};

} // namespace

TEST(Battleship, ComesDownThenPlaysItsFirstPartTwicePerLoop) {
    Battleship f;
    EXPECT_EQ(f.E().Y, 60); // down from -196 during the entry
    EXPECT_EQ(f.E().Energy, 1000);
    // (clock, BossMode) as each frame finds them, one whole loop.
    std::vector<std::pair<int, int>> frames;
    do {
        frames.emplace_back(f.E().Timer, f.g.BossMode);
        f.ClearBeams();
        f.Step();
        if (frames.back().first == 20) {
            // The side beams: longer on the first pass than on the second.
            ASSERT_EQ(f.g.BeamCount, 1);
            EXPECT_EQ(f.g.BeamTable[0].ChargeTime, frames.back().second == 0 ? 10 : 5);
        }
    } while (!(f.E().Timer == 0 && f.g.BossMode == 0) && frames.size() < 3000);
    ASSERT_EQ(frames.size(), 521u + 180u + 500u);
    EXPECT_EQ(frames[520], std::make_pair(520, 0));
    EXPECT_EQ(frames[521], std::make_pair(1, 1)); // clock 0 of the second pass was played at 520
    EXPECT_EQ(frames[700], std::make_pair(180, 1));
    EXPECT_EQ(frames[701], std::make_pair(521, 0));
    EXPECT_EQ(frames.back(), std::make_pair(1020, 0));
    EXPECT_EQ(f.E().X, 160); // at rest at home for the next loop
    EXPECT_EQ(f.E().Y, 60);
    EXPECT_EQ(f.E().VX, 0);
    EXPECT_EQ(f.E().VY, 0);

    // The second pass's side beams are the short ones, from the right gun at 60.
    f.g.BossMode = 1;
    f.ClearBeams();
    f.At(60);
    ASSERT_EQ(f.g.BeamCount, 1);
    EXPECT_EQ(f.g.BeamTable[0].Duration, 10);
    EXPECT_EQ(f.g.BeamTable[0].OffsetX, 30);
    EXPECT_EQ(f.g.BeamTable[0].Owner, 17);
}

TEST(Battleship, TheFrameThatStartsTheSecondPassFiresEighteen) {
    Battleship f;
    std::vector<EnemyShotRecord> shots = f.At(520);
    EXPECT_EQ(Moving(shots, ShotKind::Fast), 18);
    EXPECT_EQ(f.E().Timer, 1);
    EXPECT_EQ(f.g.BossMode, 1);
    shots = f.At(476);
    EXPECT_EQ(Moving(shots, ShotKind::Fast), 15); // later five directions
}

TEST(Battleship, SideFansAndChevronsByDifficulty) {
    struct Row {
        int d, fans, chevrons;
    };
    // Clock 191..320: fans every (5 - d)th frame, chevrons every (20 - 5d)th.
    for (const Row& r : {Row{0, 26, 7}, Row{1, 33, 9}, Row{2, 43, 13}}) {
        SCOPED_TRACE(testing::Message() << "difficulty " << r.d);
        Battleship f(r.d);
        f.E().Timer = 191;
        int fans = 0, chevrons = 0;
        for (int t = 191; t <= 320; ++t) {
            const std::vector<EnemyShotRecord> shots = f.Step();
            fans += Moving(shots, ShotKind::Straight) == 10;
            chevrons += Moving(shots, ShotKind::Fast) == 5;
        }
        EXPECT_EQ(fans, r.fans);
        EXPECT_EQ(chevrons, r.chevrons);
    }
}
