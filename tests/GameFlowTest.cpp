#include <algorithm>
#include <string>
#include <vector>

#include "TestGame.h"
#include "core/Achievements.h"
#include "core/ExtraOptions.h"

namespace {

// The screens waiting to run, in the order they will run (the current one first).
std::vector<std::string> ComingScreens(const Game& g) {
    const std::vector<const char*> stack = g.Screens.StackNames();
    return std::vector<std::string>(stack.rbegin(), stack.rend());
}

// Runs frames until the play screen is back (or a limit passes).
void RunUntilPlay(Game& g, int limit = 20) {
    for (int i = 0; i < limit; ++i) {
        if (g.Screens.Current() && std::string(g.Screens.Current()->Name()) == "play") return;
        g.RunOneFrame();
    }
}

} // namespace

// Each way a stage ends: the next stage, or the screens that follow, and the achievements set.
TEST(GameFlow, StageEndsLeadWhereTheFlowTableSays) {
    using Seq = std::vector<std::string>;
    const Seq kEnd = {"ranking", "game over"};
    struct Case {
        const char* what;
        int clearedStage, difficulty, ship;
        bool continued;
        uint8_t extrasA;
        Seq screens; // empty: the next stage is played
        uint8_t unlockBits;
    };
    const Case cases[] = {
        {"stage 3 cleared: stage 4", 3, 1, 0, false, 0, {"play"}, 0},
        {"stage 5 cleared cleanly, ship 1 on normal",
         5,
         1,
         1,
         false,
         0,
         {"all clear", "staff roll", "continuation"},
         1 | 8},
        {"stage 5 cleared cleanly, ship 3 on hard",
         5,
         2,
         3,
         false,
         0,
         {"all clear", "staff roll", "continuation"},
         1 | 128},
        {"stage 5 cleared on easy: no ship bit",
         5,
         0,
         2,
         false,
         0,
         {"all clear", "staff roll", "continuation"},
         1},
        {"stage 5 cleared after a continue", 5, 1, 0, true, 0, {"all clear", "ranking", "game over"}, 1},
        {"stage 5 cleared with stage select", 5, 1, 0, false, ExtraA::StageSelect, kEnd, 0},
        {"stage 5 cleared with REST 99", 5, 2, 0, false, ExtraA::Rest99, kEnd, 0},
        {"stage 6 cleared", 6, 1, 0, false, 0, kEnd, 2},
        {"stage 6 cleared after a continue", 6, 1, 0, true, 0, kEnd, 2},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.game;
        ASSERT_TRUE(g.StartUp());
        StartGame(g, c.ship);
        g.Difficulty = static_cast<uint8_t>(c.difficulty);
        g.ExtraFlagsA = c.extrasA;
        g.ContinueUsed = c.continued;
        g.StageNumber = static_cast<int16_t>(c.clearedStage);
        g.UnlockFlags = 0;
        t.host.Audio.Commands.clear();
        g.NextStage();
        EXPECT_EQ(ComingScreens(g), c.screens) << c.what;
        EXPECT_EQ(g.UnlockFlags, c.unlockBits) << c.what;
        const auto& sent = t.host.Audio.Commands;
        const bool endingMusic = std::any_of(sent.begin(), sent.end(), [](const std::string& command) {
            return command.find("end.mid") != std::string::npos;
        });
        EXPECT_EQ(endingMusic, c.clearedStage == 6) << c.what;
        if (c.screens == Seq{"play"}) {
            EXPECT_EQ(g.StageNumber, c.clearedStage + 1) << c.what;
        }
        if (c.screens.back() == "continuation") {
            RunUntilPlay(g, 2100); // the all-clear count and the whole staff roll
            EXPECT_EQ(g.StageNumber, 6) << c.what << ": the extra stage is played";
            EXPECT_EQ(g.StagePhase, Phase::Stage) << c.what;
        }
        if (c.screens.back() == "game over") {
            // The all-clear count (where shown), the game-over caption's 130 steps, then the title.
            for (int i = 0; i < 700 && std::string(g.Screens.Current()->Name()) != "title"; ++i)
                g.RunOneFrame();
            EXPECT_STREQ(g.Screens.Current()->Name(), "title") << c.what;
        }
    }
}

// Stage select from stage 3: stages 3, 4 and 5, then the game ends without the all-clear screen.
TEST(GameFlow, StageSelectPlaysOnToStageFiveAndEnds) {
    TestGame t;
    Game& g = t.game;
    ASSERT_TRUE(g.StartUp());
    g.ExtraFlagsA = ExtraA::StageSelect;
    g.Player.ShipType = 0;
    g.GameMode = 0;
    g.StartStage = 3;
    g.ContinueUsed = false;
    g.StageNumber = 0;
    std::vector<int> played;
    g.NextStage();
    while (g.StagePhase == Phase::Stage && played.size() < 5) {
        played.push_back(g.StageNumber);
        g.RunOneFrame();
        g.NextStage(); // as the ship flying off after the stage clear does
    }
    EXPECT_EQ(played, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(ComingScreens(g), (std::vector<std::string>{"ranking", "game over"}));
    EXPECT_EQ(g.UnlockFlags, 0);
}

// A continue restarts the stage with a fresh score; in stage 1 the game starts anew.
TEST(GameFlow, AContinueRestartsItsStageAndStageOneAsANewGame) {
    for (int stage : {1, 4}) {
        TestGame t;
        Game& g = t.game;
        ASSERT_TRUE(g.StartUp());
        g.StartStage = 1;
        StartGame(g, 2);
        g.StageNumber = static_cast<int16_t>(stage);
        g.Score = 123450;
        g.Lives = 0;
        g.Player.PowerLevel = 2;
        g.ErasedShots = 77;
        g.StagePhase = Phase::NoGame;
        g.AcceptContinue();
        EXPECT_EQ(g.StageNumber, stage);
        EXPECT_EQ(g.StagePhase, Phase::Stage);
        EXPECT_EQ(g.Score, 0);
        EXPECT_EQ(g.Lives, 3);
        EXPECT_EQ(g.Player.PowerLevel, 0);
        EXPECT_EQ(g.ErasedShots, 0);
        EXPECT_TRUE(g.ContinueUsed) << "stays set, also through the new-game path";
        EXPECT_EQ(ComingScreens(g), (std::vector<std::string>{"play"}));
    }
}

// Boss mode: the first boss enters the frame loop; the next ones go on in the running frame
// with the ship where it was; after the sixth come all clear, staff roll, ranking and game over.
TEST(GameFlow, BossModeRunsSixBossesInOneLoop) {
    TestGame t;
    Game& g = t.game;
    ASSERT_TRUE(g.StartUp());
    g.UnlockFlags = UnlockA::GameCleared | UnlockA::ExtraStageCleared;
    g.StartStage = 4;
    g.Player.ShipType = 1;
    g.GameMode = 1;
    g.StageNumber = 0;
    g.NextStage();
    EXPECT_EQ(g.StageNumber, 1);
    EXPECT_EQ(g.StartStage, 1);
    EXPECT_EQ(g.UnlockFlags, UnlockA::ExtraStageCleared) << "bit 0 is cleared when a boss-mode game starts";
    for (int i = 0; i < 60; ++i) g.RunOneFrame();
    const auto* play = g.Screens.Current();
    for (int boss = 2; boss <= 6; ++boss) {
        g.Player.X = static_cast<int16_t>(100 + boss);
        g.Score = 1000 * boss;
        g.NextStage();
        EXPECT_EQ(g.StageNumber, boss);
        EXPECT_EQ(g.StagePhase, Phase::Stage);
        EXPECT_EQ(g.Screens.Current(), play) << "the same frame loop goes on";
        EXPECT_EQ(g.Player.X, 100 + boss) << "the ship carries over";
        EXPECT_EQ(g.Score, 1000 * boss);
        EXPECT_EQ(g.ScriptIndex, 0);
    }
    g.NextStage();
    EXPECT_EQ(g.StagePhase, Phase::NoGame);
    EXPECT_EQ(ComingScreens(g),
              (std::vector<std::string>{"all clear", "staff roll", "ranking", "game over"}));
}

// A routine that hands over ends its frame: when the ship flies off, the new stage's first
// frame is the next one, and nothing of the old frame touches it.
TEST(GameFlow, NothingOfTheAbandonedFrameRunsAfterTheNextStageStarts) {
    TestGame t;
    Game& g = t.game;
    ASSERT_TRUE(g.StartUp());
    StartGame(g, 0);
    for (int i = 0; i < 5; ++i) g.RunOneFrame();
    g.StagePhase = Phase::StageCleared;
    g.FrameCounter = 400;
    g.Player.Arrived = true;
    g.Player.StateTimer = 0;
    g.Player.Y = 0;
    g.RunOneFrame();
    EXPECT_EQ(g.StageNumber, 2);
    EXPECT_EQ(g.StagePhase, Phase::Stage);
    EXPECT_EQ(g.FrameCounter, 0) << "the old frame's counter step did not run";
    EXPECT_FALSE(g.Player.Arrived);
}
