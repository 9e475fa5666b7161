// A key held on from one screen into the next does nothing there, neither by being down nor by its
// repeats, until it is let go and pressed again; within a screen a held key repeats as on a desktop.
#include <functional>

#include "MenuDriver.h"

namespace {

// Runs the one loop for about ms of the game's clock.
void RunFor(MenuDriver& d, uint32_t ms) {
    const uint32_t end = d.t.host.GetTickCount() + ms;
    while (static_cast<int32_t>(end - d.t.host.GetTickCount()) > 0)
        if (!d.g.RunOneFrame()) return;
}

// The key is let go for a frame, then pressed and held again.
void PressAgain(MenuDriver& d, int key) {
    d.t.host.HoldKeys({});
    d.g.RunOneFrame();
    d.t.host.HoldKeys({key});
    d.g.RunOneFrame();
    d.g.RunOneFrame();
}

// A normal game in stage 2 loses its last life with fire held; a score of 0 makes no place, so the
// continue offer comes straight after the ranking.
void DieHoldingFire(MenuDriver& d, int32_t score) {
    ASSERT_TRUE(d.Start());
    StartGame(d.g, 0);
    d.UntilShipArrives();
    d.t.host.HoldKeys({Key::Z});
    RunFor(d, 1000);
    d.g.StageNumber = 2;
    d.g.Score = score;
    d.g.Lives = 0;
    d.g.PlayerDeath();
}

} // namespace

TEST(HeldKeys, AKeyHeldIntoAScreenActsThereOnlyOncePressedAgain) {
    struct Case {
        const char* what;
        std::function<void(MenuDriver&)> holdInto; // ends with Z held into the screen
        const char* screen;
        std::function<bool(MenuDriver&)> acted;
    };
    const Case cases[] = {
        {"fire held through the last life does not take the continue",
         [](MenuDriver& d) {
             DieHoldingFire(d, 0);
             d.RunUntil("continue", 10);
         },
         "continue", [](MenuDriver& d) { return d.g.Continue.AcceptTimer > 0; }},
        {"fire held into the name entry chooses no letter",
         [](MenuDriver& d) {
             DieHoldingFire(d, 123450);
             d.RunUntil("name entry", 10);
         },
         "name entry", [](MenuDriver& d) { return d.g.NameEntry.LetterPos > 0; }},
        {"fire held through the refused offer and the game over does not start a game from the title",
         [](MenuDriver& d) {
             DieHoldingFire(d, 0);
             d.RunUntil("title", 2000);
         },
         "title", [](MenuDriver& d) { return d.Screen() != "title"; }},
        {"the key that chose the ship does not fire until pressed again",
         [](MenuDriver& d) {
             ASSERT_TRUE(d.Start());
             d.Type(Key::Z, 2); // the reveal skipped, GAME START
             d.t.host.HoldKeys({Key::Z});
             d.RunUntil("play", 10);
             d.UntilShipArrives();
         },
         "play", [](MenuDriver& d) { return d.g.PlayerShotCount > 0; }},
    };
    for (const Case& c : cases) {
        MenuDriver d;
        c.holdInto(d);
        ASSERT_EQ(d.Screen(), c.screen) << c.what;
        RunFor(d, 3000); // long enough for the desktop's repeats to come in
        EXPECT_EQ(d.Screen(), c.screen) << c.what;
        EXPECT_FALSE(c.acted(d)) << c.what;
        PressAgain(d, Key::Z);
        EXPECT_TRUE(c.acted(d)) << c.what << ", pressed again";
    }
}

// The next stage is the same play going on: fire held through a stage's end keeps firing.
TEST(HeldKeys, FireHeldIntoTheNextStageKeepsFiring) {
    MenuDriver d;
    Game& g = d.g;
    ASSERT_TRUE(d.Start());
    StartGame(g, 0);
    d.t.host.HoldKeys({Key::Z});
    d.UntilShipArrives();
    g.NextStage(); // as a cleared stage hands over to the next
    ASSERT_EQ(g.StageNumber, 2);
    d.UntilShipArrives();
    RunFor(d, 500);
    EXPECT_GT(g.PlayerShotCount, 0);
}

// An arrow held in a menu moves the cursor once, then, after the desktop's delay, again and again.
TEST(HeldKeys, AnArrowHeldInAMenuRepeats) {
    MenuDriver d;
    Game& g = d.g;
    ASSERT_TRUE(d.Start());
    d.ToOptions();
    ASSERT_EQ(d.Screen(), "options");
    int moves = 0;
    auto holdFor = [&](uint32_t ms) {
        const uint32_t end = d.t.host.GetTickCount() + ms;
        while (static_cast<int32_t>(end - d.t.host.GetTickCount()) > 0) {
            const int16_t was = g.Options.OptionCursor;
            g.RunOneFrame();
            moves += g.Options.OptionCursor != was;
        }
    };
    d.t.host.HoldKeys({Key::Down});
    holdFor(450);
    EXPECT_EQ(moves, 1) << "no repeat before the delay";
    holdFor(550);
    EXPECT_GE(moves, 1 + 14) << "about thirty repeats a second after it";
    EXPECT_LE(moves, 1 + 18);
    d.t.host.HoldKeys({});
    moves = 0;
    holdFor(500);
    EXPECT_EQ(moves, 0) << "let go, it stops";
}

// The headless machine's keyboard: a held key repeats as a desktop repeats it (the key pressed
// last, modifiers never); keys set aside read as up and do not repeat until pressed again.
TEST(HeldKeys, TheHeadlessKeyboardRepeatsAndSetsKeysAside) {
    struct Downs : KeyDownListener {
        void OnKeyDown(int vk) override { Codes.push_back(vk); }
        std::vector<int> Codes;
    } downs;
    HeadlessPlatform host;
    host.SetKeyDownListener(&downs);
    auto after = [&](uint32_t ms) {
        host.Delay(ms);
        host.PumpEvents();
        std::vector<int> codes;
        codes.swap(downs.Codes);
        return codes;
    };
    host.HoldKeys({Key::Shift, Key::Left});
    EXPECT_EQ(after(0), (std::vector<int>{Key::Shift, Key::Left}));
    EXPECT_EQ(after(498).size(), 0u);
    EXPECT_EQ(after(2), (std::vector<int>{Key::Left}));
    EXPECT_EQ(after(99), (std::vector<int>{Key::Left, Key::Left, Key::Left}));
    host.HoldKeys({Key::Shift, Key::Left, Key::Z});
    EXPECT_EQ(after(0), (std::vector<int>{Key::Z}));
    EXPECT_EQ(after(500), (std::vector<int>{Key::Z})) << "the key pressed last repeats";

    host.IgnoreHeldKeys();
    EXPECT_EQ(host.GetAsyncKeyState(Key::Z), 0);
    EXPECT_EQ(host.GetAsyncKeyState(Key::Left), 0);
    EXPECT_EQ(after(1000).size(), 0u);
    host.HoldKeys({Key::Left});
    EXPECT_EQ(host.GetAsyncKeyState(Key::Left), 0) << "still held from before";
    host.HoldKeys({});
    host.HoldKeys({Key::Left});
    EXPECT_EQ(after(0), (std::vector<int>{Key::Left}));
    EXPECT_EQ(static_cast<uint16_t>(host.GetAsyncKeyState(Key::Left)), 0x8001u);
}
