#include <filesystem>
#include <string>

#include "MenuDriver.h"
#include "core/Achievements.h"
#include "formats/RecordImage.h"

namespace {

// From the title's first frame to the viewer's first frame, on a fresh record (the default lists).
bool OpenViewer(MenuDriver& d, uint8_t unlockA) {
    std::filesystem::remove(d.g.RecordPath);
    if (!d.g.StartUp()) return false;
    d.g.UnlockFlags = unlockA;
    d.g.RunOneFrame();
    d.ToOptions();
    d.Type(Key::Down, 3); // HI SCORE
    d.Type(Key::Z);
    return d.Screen() == "high scores";
}

} // namespace

// Without BOSS MODE the viewer opens on ship 1's normal-game table and decide or cancel leaves it;
// left and right stop at the first and the last ship (the fourth once it is unlocked).
TEST(HighScoreViewer, WithoutBossModeTheTableOpensAndLeavesAtOnce) {
    for (const int leaveKey : {Key::Z, Key::X}) {
        MenuDriver d;
        Game& g = d.g;
        ASSERT_TRUE(OpenViewer(d, 0));
        const HighScoreViewState& v = g.HighScoreView;
        g.RunOneFrame();
        EXPECT_EQ(v.ViewPhase, 1);
        EXPECT_EQ(v.ViewMode, 0);
        EXPECT_EQ(v.ViewCursor, 1);
        d.Type(Key::Left, 3);
        EXPECT_EQ(v.ViewCursor, 0);
        d.Type(Key::Right, 4);
        EXPECT_EQ(v.ViewCursor, 2);
        g.UnlockFlags |= UnlockA::FourthShip;
        d.Type(Key::Right, 2);
        EXPECT_EQ(v.ViewCursor, 3);
        d.Type(leaveKey);
        EXPECT_EQ(d.Screen(), "options");
        EXPECT_TRUE(g.Picture1.HasBackgroundPicture()) << "the options' picture is back";
        d.Type(Key::Down); // the options go on from where they were
        EXPECT_EQ(g.Options.OptionCursor, 4);
    }
}

// With BOSS MODE a mode menu comes first: decide or cancel in a table goes back to it, and only
// cancel or EXIT there leaves.
TEST(HighScoreViewer, WithBossModeTheModeMenuComesFirst) {
    MenuDriver d;
    Game& g = d.g;
    ASSERT_TRUE(OpenViewer(d, 2));
    const HighScoreViewState& v = g.HighScoreView;
    g.RunOneFrame();
    EXPECT_EQ(v.ViewPhase, 0);
    d.Type(Key::Up);
    EXPECT_EQ(v.ViewCursor, 0);
    d.Type(Key::Down);
    d.Type(Key::Z); // BOSS MODE
    EXPECT_EQ(v.ViewPhase, 1);
    EXPECT_EQ(v.ViewMode, 1);
    EXPECT_EQ(v.ViewCursor, 1);
    for (const int back : {Key::Z, Key::X}) {
        d.Type(back);
        EXPECT_EQ(d.Screen(), "high scores");
        EXPECT_EQ(v.ViewPhase, 0);
        EXPECT_EQ(v.ViewCursor, 0);
        d.Type(Key::Z);
        EXPECT_EQ(v.ViewMode, 0);
    }
    d.Type(Key::X);
    d.Type(Key::Down, 3);
    EXPECT_EQ(v.ViewCursor, 2);
    d.Type(Key::Z); // EXIT
    EXPECT_EQ(d.Screen(), "options");

    d.Type(Key::Z);
    ASSERT_EQ(d.Screen(), "high scores");
    d.Type(Key::X);
    EXPECT_EQ(d.Screen(), "options");
}

// Once slid in, every score of the default lists ends on x 460 and every place shows its name; a
// name character the font does not have leaves its cell empty.
TEST(HighScoreViewer, TheSlidTableRightAlignsScoresAndSkipsUnknownLetters) {
    MenuDriver d;
    Game& g = d.g;
    ASSERT_TRUE(OpenViewer(d, 0));
    g.HighScoreNames[NameLetterIndex(1, 0, 0, 1)] = '?'; // ship 1, EASY: the second place's first letter
    for (int i = 0; i < 40; ++i) g.RunOneFrame();
    ASSERT_EQ(g.HighScoreView.SlideStep, 30);
    for (int dif = 0; dif < 3; ++dif)
        for (int k = 0; k < 5; ++k) {
            const int y = 100 + 130 * dif + 24 * k;
            const std::string score = std::to_string(g.HighScores[HighScoreIndex(1, 0, dif, k)]);
            for (size_t c = 0; c < score.size(); ++c)
                EXPECT_TRUE(CellShows(g, 460 - 24 * static_cast<int>(score.size() - 1 - c), y, score[c]))
                    << "difficulty " << dif << " place " << k << " digit " << c;
            EXPECT_TRUE(CellShows(g, 174, y, static_cast<char>('1' + k)));
        }
    EXPECT_TRUE(CellShows(g, 234, 124, 'R')) << "?RV";
    for (int y = 112; y < 136; ++y)
        for (int x = 198; x < 222; ++x) ASSERT_EQ(g.Picture1.Pixel(x, y), 0u) << x << "," << y;
}
