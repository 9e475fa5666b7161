// The inputs of every menu: the newest typed key, or a new press on the pad.
#include "core/Game.h"
#include "input/JoyCodes.h"
#include "platform/VirtualKeys.h"

namespace {
// The pad is asked first and always: a key that already decides must not skip the pad's call.
bool KeyOrPad(Game& g, int key, int pad) {
    const bool padPressed = g.JoyPressed(pad);
    return g.KeyHistory[9] == key || padPressed;
}
} // namespace

void Game::StartMenuLoop() {
    KeyRecording = true;
    KeyHistory[9] = 0;
}

void Game::EndMenuLoop() {
    KeyRecording = false;
}

bool Game::MenuDecide() {
    return KeyOrPad(*this, Key::Z, Joy::Button1);
}
bool Game::MenuCancel() {
    return KeyOrPad(*this, Key::X, Joy::Button2);
}
bool Game::MenuUp() {
    return KeyOrPad(*this, Key::Up, Joy::Up);
}
bool Game::MenuDown() {
    return KeyOrPad(*this, Key::Down, Joy::Down);
}
bool Game::MenuLeft() {
    return KeyOrPad(*this, Key::Left, Joy::Left);
}
bool Game::MenuRight() {
    return KeyOrPad(*this, Key::Right, Joy::Right);
}

bool Game::MenuAnyInput() {
    bool pad = false;
    for (int code : {Joy::Up, Joy::Down, Joy::Left, Joy::Right, Joy::Button1}) pad = JoyPressed(code) || pad;
    return KeyHistory[9] != 0 || pad;
}
