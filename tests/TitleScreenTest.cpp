#include "MenuDriver.h"

namespace {
int LitPixels(const Surface& s) {
    int n = 0;
    for (uint32_t p : s.Pixels()) n += p != 0;
    return n;
}
} // namespace

// The picture builds up in waves over 100 frames, then shows whole, and the menu is drawn on it.
TEST(TitleScreen, TheRevealBuildsThePictureThenTheMenuShows) {
    MenuDriver d;
    Game& g = d.g;
    ASSERT_TRUE(d.Start());
    Surface title;
    ASSERT_TRUE(g.LoadSheet(title, "G7.kvx", true));

    int lit = LitPixels(g.Picture1);
    for (int step = 1; step < 99; ++step) {
        ASSERT_EQ(g.Title.RevealStep, step);
        g.RunOneFrame();
        const int now = LitPixels(g.Picture1);
        EXPECT_GE(now, lit) << "nothing erases earlier strips";
        lit = now;
    }
    EXPECT_LT(lit, LitPixels(title)) << "parts of the picture are still dark before the last step";
    g.RunOneFrame(); // step 99: the whole picture
    EXPECT_EQ(g.Title.RevealStep, 100);
    EXPECT_EQ(g.Picture1.Pixels(), title.Pixels());
    g.RunOneFrame(); // the menu is drawn over it
    EXPECT_EQ(g.Title.RevealStep, 101);
    EXPECT_NE(g.Picture1.Pixels(), title.Pixels());
}

TEST(TitleScreen, DecideSkipsTheRevealAndOnlyAFollowingDecideChooses) {
    // Two presses in consecutive frames: skipped, then GAME START before the menu was drawn.
    MenuDriver quick;
    ASSERT_TRUE(quick.Start());
    quick.t.host.TapKey(Key::Z);
    quick.g.RunOneFrame();
    EXPECT_EQ(quick.g.Title.RevealStep, 101);
    EXPECT_EQ(quick.Screen(), "title");
    quick.t.host.TapKey(Key::Z);
    quick.g.RunOneFrame();
    EXPECT_EQ(quick.Screen(), "ship selection");
    EXPECT_EQ(quick.g.GameMode, 0);

    // Left to run out, the first menu frame ignores decide; the next one takes it.
    MenuDriver slow;
    ASSERT_TRUE(slow.Start());
    while (slow.g.Title.RevealStep < 100) slow.g.RunOneFrame();
    slow.t.host.TapKey(Key::Z);
    slow.g.RunOneFrame();
    EXPECT_EQ(slow.Screen(), "title");
    slow.t.host.TapKey(Key::Z);
    slow.g.RunOneFrame();
    EXPECT_EQ(slow.Screen(), "ship selection");
}

// GAME START and OPTION always; BOSS MODE once stage 6 has been cleared.
TEST(TitleScreen, TheCursorReachesBossModeOnlyOnceUnlocked) {
    for (const bool unlocked : {false, true}) {
        MenuDriver d;
        ASSERT_TRUE(d.Start(unlocked ? 2 : 0));
        d.Type(Key::Z);
        d.Type(Key::Up);
        EXPECT_EQ(d.g.Title.TitleCursor, 0);
        d.Type(Key::Down, 3);
        EXPECT_EQ(d.g.Title.TitleCursor, unlocked ? 2 : 1);
        if (!unlocked) continue;
        d.Type(Key::Z);
        EXPECT_EQ(d.g.GameMode, 1);
        d.Type(Key::Z); // the ship selection starts the game
        EXPECT_EQ(d.Screen(), "play");
        EXPECT_EQ(d.g.StageNumber, 1);
        EXPECT_EQ(d.g.Lives, 3);
    }
}

// U switches the pad in both phases; Shift and Esc end the program only once the menu shows.
TEST(TitleScreen, PadSwitchAnytimeQuitKeysOnlyInTheMenu) {
    for (const int quitKey : {Key::Shift, Key::Escape}) {
        MenuDriver d;
        ASSERT_TRUE(d.Start());
        Game& g = d.g;
        const size_t sounds = d.t.host.Audio.SoundStarts.size();
        d.Type(Key::U);
        EXPECT_TRUE(g.JoystickEnabled);
        ASSERT_EQ(d.t.host.Audio.SoundStarts.size(), sounds + 1);
        EXPECT_EQ(d.t.host.Audio.SoundStarts.back().Data, g.SelectSound.data());
        d.Type(quitKey);
        EXPECT_FALSE(g.Ended) << "during the reveal";
        d.Type(Key::Z);
        d.Type(Key::U);
        EXPECT_FALSE(g.JoystickEnabled);
        d.t.host.TapKey(quitKey);
        EXPECT_TRUE(g.RunOneFrame() == false && g.Ended);
    }
}
