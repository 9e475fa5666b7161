#include <string>

#include "TestGame.h"
#include "input/JoyCodes.h"
#include "platform/VirtualKeys.h"

TEST(Input, ATappedKeyIsSeenOnceAndAHeldKeyAlways) {
    TestGame t;
    Game& g = t.game;
    t.host.TapKey(90);
    EXPECT_TRUE(g.Kof(90));
    EXPECT_FALSE(g.Kof(90));
    t.host.HoldKeys({37});
    EXPECT_TRUE(g.Kof(37));
    EXPECT_TRUE(g.Kof(37));
    t.host.HoldKeys({});
    EXPECT_FALSE(g.Kof(37));
}

TEST(Input, EveryKeyOfAMoveIsLookedAtSoNoTapOutlivesItsFrame) {
    TestGame t;
    Game& g = t.game;
    // A keypad tap while the arrow is held: once both are let go the ship must stop.
    t.host.HoldKeys({Key::Left});
    t.host.TapKey(Key::Numpad4);
    EXPECT_TRUE(g.InputLeft());
    t.host.HoldKeys({});
    EXPECT_FALSE(g.InputLeft());
    // Likewise a fire tap while the pad's button is down.
    t.host.JoyDevices = 1;
    g.JoystickEnabled = true;
    t.host.Joy.Button1 = true;
    t.host.TapKey(Key::Z);
    EXPECT_TRUE(g.InputFire());
    t.host.Joy.Button1 = false;
    EXPECT_FALSE(g.InputFire());
}

TEST(Input, KeyRecorderKeepsTheLastTenCodesInRange) {
    TestGame t;
    Game& g = t.game;
    g.KeyRecording = true;
    for (int code : {12, 13, 121, 122, 90}) t.host.TapKey(code);
    g.Host.PumpEvents();
    EXPECT_EQ(g.KeyHistory[7], 13);
    EXPECT_EQ(g.KeyHistory[8], 121);
    EXPECT_EQ(g.KeyHistory[9], 90);
    EXPECT_EQ(g.KeyHistory[6], 0);
    EXPECT_EQ(g.TakeKey(), 90);
    EXPECT_EQ(g.KeyHistory[9], 0);
    g.KeyRecording = false;
    t.host.TapKey(65);
    g.Host.PumpEvents();
    EXPECT_EQ(g.KeyHistory[9], 0);
}

TEST(Input, JoystickDirectionsButtonsAndTheMenuLatch) {
    TestGame t;
    Game& g = t.game;
    t.host.JoyDevices = 1;
    t.host.Joy = JoystickReading{0, 0, true, false}; // up-left, button 1
    EXPECT_FALSE(g.JoyState(1));                     // disabled
    EXPECT_FALSE(g.JoyPressed(1));
    g.JoystickEnabled = true;
    EXPECT_TRUE(g.JoyState(1));
    EXPECT_FALSE(g.JoyState(2));
    EXPECT_TRUE(g.InputUp() && g.InputLeft());
    EXPECT_FALSE(g.InputDown() || g.InputRight());
    t.host.Joy = JoystickReading{65535, 65535, false, true};
    EXPECT_TRUE(g.InputDown() && g.InputRight());
    EXPECT_FALSE(g.JoyState(7));

    g.StagePhase = Phase::NoGame;
    t.host.Joy.Button1 = true;
    EXPECT_TRUE(g.JoyPressed(1));  // new press
    EXPECT_FALSE(g.JoyPressed(1)); // still held
    t.host.Joy.Button1 = false;
    EXPECT_FALSE(g.JoyPressed(1));
    t.host.Joy.Button1 = true;
    g.StagePhase = Phase::Stage;
    EXPECT_FALSE(g.JoyPressed(1)); // never during play
}

// Menus test several controls a frame through the one latch; a control held from one menu frame to
// the next is still not a new press.
TEST(Input, APadPressActsInOneMenuFrameOnly) {
    TestGame t;
    Game& g = t.game;
    t.host.JoyDevices = 1;
    g.JoystickEnabled = true;
    g.StagePhase = Phase::NoGame;
    // One menu frame as the title tests: decide, then up, then down. Returns what acted.
    auto frame = [&] {
        ++g.LoopFrames;
        std::string acted;
        if (g.JoyPressed(Joy::Button1)) acted += "decide ";
        if (g.JoyPressed(Joy::Up)) acted += "up ";
        if (g.JoyPressed(Joy::Down)) acted += "down ";
        return acted;
    };
    EXPECT_EQ(frame(), "");
    t.host.Joy.Y = 65535; // d-pad down, held for five frames
    EXPECT_EQ(frame(), "down ");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frame(), "") << i;
    t.host.Joy.Y = 32767;
    EXPECT_EQ(frame(), "");
    t.host.Joy.Y = 0;
    EXPECT_EQ(frame(), "up ");
    t.host.Joy = JoystickReading{};
    t.host.Joy.Button1 = true;
    EXPECT_EQ(frame(), "decide ");
    EXPECT_EQ(frame(), "");

    // Within one frame the latch rules stay: a second test of the button sees the press again
    // once another control was tested in between (the name entry counts its step that way).
    t.host.Joy.Button1 = false;
    frame();
    t.host.Joy.Button1 = true;
    ++g.LoopFrames;
    EXPECT_TRUE(g.JoyPressed(Joy::Button1));
    EXPECT_FALSE(g.JoyPressed(Joy::Button1));
    EXPECT_FALSE(g.JoyPressed(Joy::Button2));
    EXPECT_TRUE(g.JoyPressed(Joy::Button1));
}

TEST(Input, AFailedJoystickReadIsACentredStick) {
    TestGame t;
    Game& g = t.game;
    t.host.JoyDevices = 1;
    t.host.JoyReadable = {false, false};
    g.JoystickEnabled = true;
    for (int code : {1, 2, 8, 22, 50, 100}) EXPECT_FALSE(g.JoyState(code)) << code;
    EXPECT_FALSE(g.DetectJoystick());
    t.host.JoyReadable = {false, true};
    t.host.JoyDevices = 2;
    EXPECT_TRUE(g.DetectJoystick());
    EXPECT_EQ(g.JoystickId, 1);
    t.host.JoyDevices = 0;
    EXPECT_FALSE(g.DetectJoystick());
}
