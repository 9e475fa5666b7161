#include "TestGame.h"
#include "input/JoyCodes.h"
#include "screens/MenuScreen.h"

// Cursor movement past hidden entries, with and without going round the ends.
TEST(MenuBase, CursorSkipsHiddenEntriesAndWrapsOnlyWhenAsked) {
    struct Case {
        int from, step, count;
        uint32_t shown;
        bool wrap;
        int expected;
    };
    const Case cases[] = {
        {0, -1, 8, 0xFF, true, 7},       // up from the first goes to the last
        {7, +1, 8, 0xFF, true, 0},       // down from the last goes to the first
        {4, +1, 8, 0xDF, true, 6},       // entry 5 hidden: skipped going down
        {6, -1, 8, 0xDF, true, 4},       // and going up
        {0, -1, 3, 0x03, false, -1},     // no wrap: nothing above the first
        {1, +1, 3, 0x03, false, -1},     // the third entry hidden: nothing below the second
        {1, +1, 3, 0x07, false, 2},      // shown once unlocked
        {3, +1, 5, 0x08, true, 3},       // only the current entry shown: it stays
        {2, -1, 15, 1u << 14, true, 14}, // nothing shown above: round to the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextShownEntry(c.from, c.step, c.count, c.shown, c.wrap), c.expected)
            << "from " << c.from << " step " << c.step;
}

// A typed key and the pad both count, and every test asks the pad once even when the key has
// already answered.
TEST(MenuBase, EveryInputTestAsksThePadOnceWhateverTheKeySays) {
    TestGame t;
    Game& g = t.game;
    g.KeyHistory[9] = 90; // Z
    g.MenuJoyTests.clear();
    EXPECT_TRUE(g.MenuDecide());
    EXPECT_FALSE(g.MenuCancel());
    EXPECT_FALSE(g.MenuUp());
    EXPECT_TRUE(g.MenuAnyInput());
    EXPECT_EQ(g.MenuJoyTests, (std::vector<int16_t>{Joy::Button1, Joy::Button2, Joy::Up, Joy::Up, Joy::Down,
                                                    Joy::Left, Joy::Right, Joy::Button1}));

    t.host.JoyDevices = 1;
    g.JoystickEnabled = true;
    g.KeyHistory[9] = 0;
    t.host.Joy = JoystickReading{32767, 65535, false, false}; // stick down
    EXPECT_TRUE(g.MenuDown());
    EXPECT_FALSE(g.MenuDown()) << "held: one press only";
    EXPECT_FALSE(g.MenuUp());
    EXPECT_TRUE(g.MenuDown()) << "a test of another control in between lets it through again";
}
