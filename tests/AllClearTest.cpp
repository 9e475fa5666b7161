#include <string>

#include "MenuDriver.h"

namespace {

// Runs the current screen until it changes; the number of frames it ran.
int FramesOf(MenuDriver& d, const std::string& screen, int limit = 5000) {
    int frames = 0;
    while (d.Screen() == screen && frames < limit) {
        d.g.RunOneFrame();
        ++frames;
    }
    return frames;
}

} // namespace

// Lives beyond the current one pay 10000 each, erased shots 10 each: counted while the screen
// shows, or all at once when X cuts it short. Never an extra life.
TEST(AllClearScreen, PaysLivesAndErasedShotsCountedOrAtOnce) {
    struct Case {
        int16_t lives;
        int32_t erased;
        int cutAt; // the step at which X is typed (0: never)
        int frames;
        int32_t paid;
    };
    const Case cases[] = {
        {1, 0, 0, 351, 0},          // nothing to count: closes 200 frames after step 150
        {3, 25, 0, 387, 20250},     // lives at steps 160 and 180, shots 10, 10, then 1 at a time
        {0, 0, 0, 351, 0},          // no life left: nothing paid, nothing taken
        {4, 7, 100, 101, 30070},    // before the count: everything at once
        {3, 25, 170, 171, 20250},   // one life counted, the rest at once
        {2, 1234, 300, 301, 22340}, // in the middle of the shots
    };
    for (const Case& c : cases) {
        MenuDriver d;
        Game& g = d.g;
        ASSERT_TRUE(d.Start());
        g.Lives = c.lives;
        g.ErasedShots = c.erased;
        g.Score = 1040000; // 10000 more would earn a life through AddScore
        d.t.host.Audio.Commands.clear();
        g.RunAllClearScreen();
        int frames = 0;
        while (d.Screen() == "all clear" && frames < 5000) {
            if (c.cutAt && g.AllClear.ClearStep == c.cutAt) d.t.host.TapKey(Key::X);
            g.RunOneFrame();
            ++frames;
        }
        const std::string what = std::to_string(c.lives) + " lives, " + std::to_string(c.erased) + " shots";
        EXPECT_EQ(frames, c.frames) << what;
        EXPECT_EQ(g.Score, 1040000 + c.paid) << what;
        EXPECT_EQ(g.Lives, c.lives) << what;
        EXPECT_EQ(g.ErasedShots, 0) << what;
        EXPECT_EQ(d.LastTrack(), "end.mid") << what;
    }
}

// Eight pages of 200 frames at the slow pace; the last one speaks to the difficulty. Decide
// ends the roll at once.
TEST(StaffRoll, RunsEightPagesAndEndsWithTheDifficultysWord) {
    struct Case {
        uint8_t difficulty;
        const char* title;
        const char* line;
    };
    const Case cases[] = {
        {0, "NEXT", "TRY NORMAL MODE"}, {1, "NEXT", "TRY HARD MODE"}, {2, "YOU ARE", "SUPER PLAYER"}};
    for (const Case& c : cases) {
        MenuDriver d;
        Game& g = d.g;
        ASSERT_TRUE(d.Start());
        g.Difficulty = c.difficulty;
        g.RunStaffRoll();
        g.RunOneFrame();
        EXPECT_EQ(g.Screens.Current()->PaceMs(g), 40);
        while (g.StaffRoll.RollFrame < 7 * 200 + 100) g.RunOneFrame();
        const int x = 240 - 12 * static_cast<int>(std::string(c.line).size());
        EXPECT_TRUE(CellShows(g, 36, 68, c.title[0])) << c.title;
        EXPECT_TRUE(CellShows(g, x, 150, c.line[0])) << c.line;
        EXPECT_TRUE(CellShows(g, x + 24, 150, c.line[1])) << c.line;
        EXPECT_EQ(FramesOf(d, "staff roll"), 1599 - 1500 + 1) << "the last frame drawn is 1599";
    }
    MenuDriver d;
    ASSERT_TRUE(d.Start());
    d.g.RunStaffRoll();
    d.g.RunOneFrame();
    d.Type(Key::Z);
    EXPECT_EQ(d.Screen(), "title");
    EXPECT_LT(d.g.StaffRoll.RollFrame, 5);
}
