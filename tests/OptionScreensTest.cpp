#include <functional>
#include <vector>

#include "MenuDriver.h"
#include "core/ExtraOptions.h"
#include "input/JoyCodes.h"

// One frame's JoyPressed calls, in order, on each screen and in each of its states: the pad's one
// latch makes this order part of what a pad press does.
TEST(MenuScreens, EachFrameAsksThePadInTheScreensOrder) {
    using J = std::vector<int16_t>;
    enum : int16_t {
        B1 = Joy::Button1,
        B2 = Joy::Button2,
        U = Joy::Up,
        D = Joy::Down,
        L = Joy::Left,
        R = Joy::Right
    };
    const J redraw = {U, D, L, R, B1};
    const auto ReachViewer = [](MenuDriver& d) {
        d.ToOptions();
        d.Type(Key::Down, 3);
        d.Type(Key::Z);
        d.g.RunOneFrame();
    };
    const auto ReachNameEntry = [](MenuDriver& d) {
        d.g.Score = 5000; // a place in the empty lists
        d.g.RunRanking();
        d.g.RunOneFrame();
        d.g.RunOneFrame();
    };
    auto join = [](J a, const J& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* where;
        std::function<void(MenuDriver&)> reach; // from the title's first frame
        int key;                                // typed in the frame looked at (0: none)
        J calls;
    };
    const Case cases[] = {
        {"title, reveal", [](MenuDriver&) {}, 0, {B1, B1}},
        {"title, menu", [](MenuDriver& d) { d.Type(Key::Z); }, 0, {B1, U, D}},
        {"options, WAVE", [](MenuDriver& d) { d.ToOptions(); }, 0,
         join({B2, B1, U, D, B1, B1, B1, B1, B1, B1}, redraw)},
        {"options, WAIT CONTROL",
         [](MenuDriver& d) {
             d.ToOptions();
             d.Type(Key::Down, 4);
         },
         0, join({B2, B1, U, D, B1, B1, B1, B1, R, L, B1, B1}, redraw)},
        {"extra options, nothing pressed", [](MenuDriver& d) { d.ToExtraOptions(); }, 0,
         join({B2, B1, B1, L, R, L, R, L, R, U, D}, redraw)},
        {"extra options, up: no down test", [](MenuDriver& d) { d.ToExtraOptions(); }, Key::Up,
         join({B2, B1, B1, L, R, L, R, L, R, U}, redraw)},
        {"extra options, stage select lowered: no right test for it",
         [](MenuDriver& d) {
             d.ToExtraOptions();
             d.Type(Key::Down);
             d.Type(Key::Right);
         },
         Key::Left, join({B2, B1, B1, L, L, R, L, R, U, D}, redraw)},
        {"ship selection", [](MenuDriver& d) { d.Type(Key::Z, 2); }, 0, {B1, L, R, B2}},
        {"continue",
         [](MenuDriver& d) {
             StartGame(d.g);
             d.g.Lives = 0;
             d.g.PlayerDeath();
             d.RunUntil("continue");
             for (int i = 0; i < 10 && d.g.Continue.CountFrame == 0; ++i)
                 d.g.RunOneFrame(); // past the ranking
         },
         0,
         {B2, B1}},
        {"high scores, mode menu", ReachViewer, 0, {B2, B1, B1, B2, U, D, B1}},
        {"high scores, table",
         [&](MenuDriver& d) {
             ReachViewer(d);
             d.Type(Key::Z);
         },
         0,
         {B2, B1, B1, B2, L, R, B1, B2}},
        {"all clear: the keyboard alone",
         [](MenuDriver& d) {
             d.g.RunAllClearScreen();
             d.g.RunOneFrame();
         },
         0,
         {}},
        {"staff roll",
         [](MenuDriver& d) {
             d.g.RunStaffRoll();
             d.g.RunOneFrame();
         },
         0,
         {B1}},
        {"name entry", ReachNameEntry, 0, {B1, L, R, B1, B2}},
        {"name entry, decide: the step is asked again", ReachNameEntry, Key::Z, {B1, L, R, B1, B2, B1, B2}},
        {"game over",
         [](MenuDriver& d) {
             d.g.RunGameOverScreen();
             d.g.RunOneFrame();
         },
         0,
         {B1}},
    };
    for (const Case& c : cases) {
        MenuDriver d;
        ASSERT_TRUE(d.Start(0xFF, 0x7F));
        c.reach(d);
        if (c.key) d.t.host.TapKey(c.key);
        d.g.RunOneFrame();
        EXPECT_EQ(d.g.MenuJoyTests, c.calls) << c.where;
    }
}

// Up and down go round the ends; the OTANOSHIMI row is passed over until it is unlocked.
TEST(OptionScreen, CursorWrapsAndSkipsTheLockedExtraOptions) {
    for (const bool unlocked : {false, true}) {
        MenuDriver d;
        ASSERT_TRUE(d.Start(unlocked ? 4 : 2)); // BOSS MODE alone does not unlock OTANOSHIMI
        d.ToOptions();
        int16_t& cursor = d.g.Options.OptionCursor;
        d.Type(Key::Up);
        EXPECT_EQ(cursor, 7);
        d.Type(Key::Down);
        EXPECT_EQ(cursor, 0);
        d.Type(Key::Down, 5);
        EXPECT_EQ(cursor, unlocked ? 5 : 6);
        d.Type(Key::Up);
        EXPECT_EQ(cursor, 4);
    }
}

// Every setting changed here is packed and saved on the way out, and the next program start has it.
TEST(OptionScreen, SettingsAreSavedOnLeavingAndBackAfterARestart) {
    MenuDriver d;
    ASSERT_TRUE(d.Start());
    Game& g = d.g;
    d.ToOptions();
    auto sounds = [&] { return d.t.host.Audio.SoundStarts.size(); };
    const size_t before = sounds();
    d.Type(Key::Z); // WAVE off: no sound, the switch came first
    EXPECT_FALSE(g.SoundOn);
    EXPECT_EQ(sounds(), before);
    d.Type(Key::Down);
    d.Type(Key::Z); // MIDI off
    d.Type(Key::Down);
    d.Type(Key::Z, 4); // NORMAL, HARD, EASY, NORMAL, HARD
    EXPECT_EQ(g.Difficulty, 2);
    d.Type(Key::Down, 2);
    d.Type(Key::Left, 6);
    EXPECT_EQ(g.WaitSetting, 0);
    d.Type(Key::Right, 14);
    EXPECT_EQ(g.WaitSetting, 10);
    d.Type(Key::Down); // OTANOSHIMI is locked: BACK OFF
    d.Type(Key::Z);
    EXPECT_TRUE(g.BackgroundOff);
    d.Type(Key::X); // cancel leaves from anywhere, and still saves
    EXPECT_EQ(d.Screen(), "title");
    EXPECT_EQ(g.SettingsByte, 16 * 2 + 10);

    MenuDriver next;
    next.g.RecordPath = g.RecordPath;
    ASSERT_TRUE(next.g.StartUp());
    EXPECT_FALSE(next.g.SoundOn);
    EXPECT_FALSE(next.g.MusicOn);
    EXPECT_EQ(next.g.Difficulty, 2);
    EXPECT_EQ(next.g.WaitSetting, 10);
    EXPECT_FALSE(next.g.BackgroundOff) << "never stored";
}

// OTANOSHIMI shows exactly the entries the record's achievements unlock, EXIT always.
TEST(ExtraOptionScreen, ShowsExactlyTheUnlockedEntries) {
    struct Case {
        uint8_t a, b;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {1, 0, {0, 14}},
        {4, 0, {0, 4, 14}},
        {8, 0, {0, 1, 14}},
        {16, 0, {0, 5, 14}},
        {28, 0, {0, 1, 2, 4, 5, 14}},
        {32, 0, {3, 14}},
        {32 | 128, 0, {3, 6, 14}},
        {32, 1, {3, 7, 14}},
        {32, 2 | 64, {3, 8, 13, 14}},
        {32, 4 | 8 | 16 | 32, {3, 9, 10, 11, 12, 14}},
        {0xFF, 0x7F, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        MenuDriver d;
        ASSERT_TRUE(d.Start(c.a, c.b));
        d.ToExtraOptions();
        ASSERT_EQ(d.Screen(), "extra options");
        std::vector<int> shown;
        for (int i = 0; i < 15; ++i)
            if (d.g.ExtraOptions.ExtraShown & (1 << i)) shown.push_back(i);
        EXPECT_EQ(shown, c.shown) << int(c.a) << " " << int(c.b);
    }
}

// With only REST 99 unlocked, up from it lands on the hidden stage-select row, which still works.
TEST(ExtraOptionScreen, UpPastTheFirstShownRowReachesTheHiddenTopRow) {
    MenuDriver d;
    ASSERT_TRUE(d.Start(32));
    Game& g = d.g;
    d.ToExtraOptions();
    int16_t& cursor = g.ExtraOptions.ExtraCursor;
    EXPECT_EQ(cursor, 14);
    d.Type(Key::Down);
    EXPECT_EQ(cursor, 3);
    d.Type(Key::Up);
    EXPECT_EQ(cursor, 0);
    d.Type(Key::Right, 6);
    EXPECT_EQ(g.StartStage, 5) << "stage 6 needs a ship cleared";
    d.Type(Key::Up);
    EXPECT_EQ(cursor, 14);
    d.Type(Key::X); // cancel still works out the derived bits
    EXPECT_EQ(d.Screen(), "options");
    EXPECT_EQ(g.ExtraFlagsA, ExtraA::StageSelect);

    d.Type(Key::Z); // back in
    d.Type(Key::Down);
    d.Type(Key::Up);
    d.Type(Key::Left, 6);
    EXPECT_EQ(g.StartStage, 1);
    d.Type(Key::Up);
    d.Type(Key::Z); // EXIT
    EXPECT_EQ(g.ExtraFlagsA, 0);
}
