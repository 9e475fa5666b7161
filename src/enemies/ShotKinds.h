#pragma once
// Kinds of the records in EnemyShotTable: bullets, and the effects that reuse their machinery.
#include <cstdint>

namespace ShotKind {
enum : int16_t {
    Straight = 0,
    Homing = 1,       // turns toward the ship for 60 frames
    Fast = 2,         // straight; streams and fast shots
    Steered = 3,      // homing with speed control, heading kept within 0..180
    Blast = 4,        // a fading disc of radius 50 that stays where it was made
    Fleeting = 5,     // dissolves by itself at age 14
    Wanderer = 6,     // three bursts in random directions, then straight
    Reaiming = 7,     // aims again at ages 10 and 25
    FirstEffect = 14, // from here on only a look: never hurts, never cancelled
    Puff = 15,        // explosion puff
};
} // namespace ShotKind
