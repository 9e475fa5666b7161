#pragma once
// The Windows virtual-key codes the game asks about, and that both backends report key-downs
// with. Letters and digits are their upper-case character codes.
namespace Key {
enum : int {
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Shift = 16,
    Control = 17,
    Alt = 18,
    Escape = 27,
    Space = 32,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    R = 'R',
    U = 'U',
    X = 'X',
    Z = 'Z',
    Numpad2 = 98,
    Numpad4 = 100,
    Numpad6 = 102,
    Numpad8 = 104,
    F1 = 112,
    F10 = 121,
};
} // namespace Key
