#include "core/Game.h"
#include "input/JoyCodes.h"
#include "platform/VirtualKeys.h"

bool Game::Kof(int KeyCode) {
    return Host.GetAsyncKeyState(KeyCode) != 0;
}

void Game::ReadJoystick(int32_t& X, int32_t& Y, bool& Button1, bool& Button2) {
    JoystickReading reading;
    // A failed read is a centred stick with no buttons (a zeroed record would read as up-left).
    if (!Host.ReadJoystick(JoystickId, reading)) reading = JoystickReading{};
    X = static_cast<int32_t>(reading.X);
    Y = static_cast<int32_t>(reading.Y);
    Button1 = reading.Button1;
    Button2 = reading.Button2;
}

bool Game::JoyState(int Code) {
    if (!JoystickEnabled) return false;
    int32_t x = 0, y = 0;
    bool b1 = false, b2 = false;
    ReadJoystick(x, y, b1, b2);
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

bool Game::JoyPressed(int Code) {
    MenuJoyTests.push_back(static_cast<int16_t>(Code));
    if (!JoystickEnabled) return false;
    const bool result = StagePhase == 0 && !JoyLatch && JoyState(Code);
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

bool Game::InputLeft() {
    return Kof(Key::Left) || Kof(Key::Numpad4) || JoyState(Joy::Left);
}
bool Game::InputRight() {
    return Kof(Key::Right) || Kof(Key::Numpad6) || JoyState(Joy::Right);
}
bool Game::InputUp() {
    return Kof(Key::Up) || Kof(Key::Numpad8) || JoyState(Joy::Up);
}
bool Game::InputDown() {
    return Kof(Key::Down) || Kof(Key::Numpad2) || JoyState(Joy::Down);
}
bool Game::InputFire() {
    return Kof(Key::Z) || JoyState(Joy::Button1);
}
bool Game::InputSpecial() {
    return Kof(Key::X) || JoyState(Joy::Button2);
}
