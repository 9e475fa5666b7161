// The shipped stage files, checked the way stageinfo checks them, so a bad edit fails the build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/StageTable.h"
#include "stageinfo/StageInfo.h"

namespace fs = std::filesystem;

namespace {

// Reads a shipped stage script from assets/stages under the source tree; a file that cannot be
// opened becomes a StageFile whose Error is "missing", so InspectStage reports it like any read
// fault.
stageinfo::StageReport Inspect(const std::string& name, int difficulty) {
    const fs::path path = fs::path(KORVAXION_SOURCE_DIR) / "assets" / "stages" / name;
    std::ifstream in(path, std::ios::binary);
    StageFile file;
    if (in)
        file = ReadStageFile(in);
    else
        file.Error = "missing";
    return stageinfo::InspectStage(file, difficulty);
}
// Maps a stage number through StageOf to its script's name.
stageinfo::StageReport Inspect(int stage, int difficulty) {
    return Inspect(StageOf(stage).Script, difficulty);
}

// Power-ups summed over every window of the report.
int PowerUps(const stageinfo::StageReport& r) {
    int n = 0;
    for (const auto& w : r.Windows) n += w.PowerUps;
    return n;
}

} // namespace

// Every table row with a script, on difficulties 0 to 2, must read without error, break no
// inspection rule and never have more than 16 enemies alive at once.
TEST(ShippedStages, KeepEveryRuleOnEveryDifficulty) {
    for (const StageRow& stage : stage_table::kStages) {
        if (!stage.Script) continue;
        for (int difficulty = 0; difficulty <= 2; ++difficulty) {
            const stageinfo::StageReport r = Inspect(stage.Script, difficulty);
            ASSERT_TRUE(r.Error.empty()) << stage.Script << ": " << r.Error;
            EXPECT_TRUE(r.Issues.empty()) << stageinfo::FormatReport(stage.Script, r, false);
            EXPECT_LE(r.MostAlive, 16);
        }
    }
}

// Stages 1 to 5 on difficulty 1: each brings between 1 and 7 kinds not seen in earlier stages,
// kinds 19 and 20 stay out before stage 4, and BossTime grows from stage to stage.
TEST(ShippedStages, TeachEveryKindGraduallyAndGrowLonger) {
    std::set<int> seen;
    int previousLength = 0;
    for (int stage = 1; stage <= 5; ++stage) {
        const stageinfo::StageReport r = Inspect(stage, 1);
        ASSERT_TRUE(r.Error.empty()) << r.Error;
        std::set<int> fresh;
        for (int kind : r.Kinds)
            if (!seen.count(kind)) fresh.insert(kind);
        EXPECT_GE(fresh.size(), 1u) << "stage " << stage << " brings nothing new";
        EXPECT_LE(fresh.size(), 7u) << "stage " << stage << " brings too much at once";
        if (stage < 4) {
            EXPECT_FALSE(r.Kinds.count(19) || r.Kinds.count(20)) << "heavy platforms before stage 4";
        }
        seen.insert(r.Kinds.begin(), r.Kinds.end());
        // previousLength starts at 0, so stage 1 only needs a positive BossTime.
        EXPECT_GT(r.BossTime, previousLength);
        previousLength = r.BossTime;
        if (stage == 1) {
            EXPECT_TRUE(r.BossTime >= 280 && r.BossTime <= 320) << r.BossTime;
        }
        if (stage == 5) {
            EXPECT_TRUE(r.BossTime >= 430 && r.BossTime <= 470) << r.BossTime;
        }
    }
    // The union of kinds over the five stages must match this set exactly, so no kind goes
    // untaught or slips in.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 7, 8, 9, 11, 13, 14, 15, 16, 17, 18, 19, 20, 35}));
}

TEST(ShippedStages, PowerUpsForFullPowerInStageTwoAndToWinBackALostLevel) {
    std::vector<int> powerUps;
    for (int stage = 1; stage <= 5; ++stage) powerUps.push_back(PowerUps(Inspect(stage, 1)));
    EXPECT_LT(powerUps[0], 3) << "full power already in stage 1";
    EXPECT_GE(powerUps[0] + powerUps[1], 3) << "no full power in stage 2";
    // powerUps is indexed from 0, so stage s is powerUps[s - 1].
    for (int stage = 2; stage <= 5; ++stage) EXPECT_GE(powerUps[stage - 1], 2) << "stage " << stage;
}
