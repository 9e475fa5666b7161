#pragma once
// The tests JoyState and JoyPressed answer: the two buttons and the four stick directions.
namespace Joy {
enum : int {
    Button1 = 1, // fire, decide
    Button2 = 2, // special, cancel
    Up = 8,
    Down = 22,
    Left = 50,
    Right = 100,
};
} // namespace Joy
