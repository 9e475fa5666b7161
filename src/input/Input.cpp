#include <iterator>

#include "core/Game.h"
#include "input/InputPlayback.h"
#include "input/JoyCodes.h"
#include "platform/VirtualKeys.h"

bool Game::Kof(int KeyCode) {
    return AsyncKeyState(KeyCode) != 0;
}

int16_t Game::AsyncKeyState(int KeyCode) {
    if (Playback) return Playback->Key(KeyCode);
    const int16_t state = Host.GetAsyncKeyState(KeyCode);
    if (Recorder.Recording()) Recorder.NoteKey(KeyCode, state);
    return state;
}

bool Game::FocusLostSinceLastLook() {
    if (Playback) return Playback->FocusLost();
    const bool lost = Host.FocusLostSinceLastQuery();
    if (Recorder.Recording()) Recorder.NoteFocus(lost);
    return lost;
}

void Game::ReadJoystick(int32_t& X, int32_t& Y, bool& Button1, bool& Button2) {
    JoystickReading reading;
    if (Playback) {
        Playback->ReadStick(reading);
    } else if (!Host.ReadJoystick(JoystickId, reading)) {
        // A failed read is a centred stick with no buttons (a zeroed record would read as up-left).
        reading = JoystickReading{};
    }
    X = static_cast<int32_t>(reading.X);
    Y = static_cast<int32_t>(reading.Y);
    Button1 = reading.Button1;
    Button2 = reading.Button2;
    if (Recorder.Recording()) Recorder.NoteStick(Stick::FromReading(X, Y, Button1, Button2));
}

namespace {

// The six tests of the stick, in the order of JoyCodes.h.
constexpr int kJoyTests[] = {Joy::Button1, Joy::Button2, Joy::Up, Joy::Down, Joy::Left, Joy::Right};

bool JoyTest(int Code, int32_t x, int32_t y, bool b1, bool b2) {
    switch (Code) {
    case Joy::Button1:
        return b1;
    case Joy::Button2:
        return b2;
    case Joy::Up:
        return y / 1000 < 10;
    case Joy::Down:
        return y / 1000 > 50;
    case Joy::Left:
        return x / 1000 < 10;
    case Joy::Right:
        return x / 1000 > 50;
    default:
        return false;
    }
}

uint8_t JoyBit(int Code) {
    for (size_t i = 0; i < std::size(kJoyTests); ++i)
        if (kJoyTests[i] == Code) return static_cast<uint8_t>(1u << i);
    return 0;
}

} // namespace

bool Game::JoyState(int Code) {
    if (!JoystickEnabled) return false;
    int32_t x = 0, y = 0;
    bool b1 = false, b2 = false;
    ReadJoystick(x, y, b1, b2);
    return JoyTest(Code, x, y, b1, b2);
}

bool Game::JoyPressed(int Code) {
    MenuJoyTests.push_back(static_cast<int16_t>(Code));
    if (!JoystickEnabled) return false;
    // The one latch lets a control through again as soon as another is tested, so a d-pad press
    // would act in every menu frame it is held. A control already held when the previous frame
    // first looked is not a new press; nor is one held at the first look after frames that did
    // not look (a button held through the last life must not take the continue).
    if (JoyLookFrame != LoopFrames) {
        const bool lookedBefore = JoyLookFrame == LoopFrames - 1;
        JoyLookFrame = LoopFrames;
        int32_t x = 0, y = 0;
        bool b1 = false, b2 = false;
        ReadJoystick(x, y, b1, b2);
        const uint8_t previous = JoyHeldNow;
        JoyHeldNow = 0;
        for (int code : kJoyTests)
            if (JoyTest(code, x, y, b1, b2)) JoyHeldNow |= JoyBit(code);
        JoyHeldBefore = lookedBefore ? previous : JoyHeldNow;
    }
    const bool heldBefore = (JoyHeldBefore & JoyBit(Code)) != 0;
    const bool result = StagePhase == Phase::NoGame && !JoyLatch && JoyState(Code) && !heldBefore;
    JoyLatch = JoyState(Code);
    return result;
}

bool Game::DetectJoystick() {
    if (Host.JoystickCount() == 0) return false;
    JoystickReading reading;
    if (Host.ReadJoystick(0, reading)) {
        JoystickId = 0;
        return true;
    }
    if (Host.ReadJoystick(1, reading)) {
        JoystickId = 1;
        return true;
    }
    return false;
}

void Game::RecordKey(int32_t KeyCode) {
    if (KeyCode < Key::Return || KeyCode > Key::F10) return;
    for (int i = 0; i < 9; ++i) KeyHistory[i] = KeyHistory[i + 1];
    KeyHistory[9] = KeyCode;
}

int32_t Game::TakeKey() {
    const int32_t key = KeyHistory[9];
    KeyHistory[9] = 0;
    return key;
}

namespace {
// Every source is looked at, with no short cut: a source left unasked would keep its "pressed
// since the last look" for a later frame (a keypad tap under a held arrow moved the ship on).
bool AnyOf(bool a, bool b, bool c = false) {
    return a || b || c;
}
} // namespace

bool Game::InputLeft() {
    return AnyOf(Kof(Key::Left), Kof(Key::Numpad4), JoyState(Joy::Left));
}
bool Game::InputRight() {
    return AnyOf(Kof(Key::Right), Kof(Key::Numpad6), JoyState(Joy::Right));
}
bool Game::InputUp() {
    return AnyOf(Kof(Key::Up), Kof(Key::Numpad8), JoyState(Joy::Up));
}
bool Game::InputDown() {
    return AnyOf(Kof(Key::Down), Kof(Key::Numpad2), JoyState(Joy::Down));
}
bool Game::InputFire() {
    return AnyOf(Kof(Key::Z), JoyState(Joy::Button1));
}
bool Game::InputSpecial() {
    return AnyOf(Kof(Key::X), JoyState(Joy::Button2));
}
