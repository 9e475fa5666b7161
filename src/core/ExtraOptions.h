#pragma once
// The extra options: bits of ExtraFlagsA and ExtraFlagsB, each defined here once.
#include <cstdint>

// ExtraFlagsA: any of these takes the game out of the achievements and ends a normal game
// after stage 5.
namespace ExtraA {
enum : uint8_t {
    StageSelect = 1,  // StartStage > 1
    MaxEnergy = 2,    // energy refills by itself
    Missless = 4,     // the ship cannot be destroyed
    Rest99 = 8,       // start with 99 lives
    PowerMax = 16,    // start at full power and keep it
    SpeedChange = 32, // SpeedSetting > 0
    Powerful = 64,    // double damage
};
} // namespace ExtraA

// ExtraFlagsB: these only take the game out of the ranking.
namespace ExtraB {
enum : uint8_t {
    ShortRange = 1,   // ShotRangeSetting > 0
    MachineGun = 2,   // no fire-rate gate
    BossStealth = 4,  // bosses are not drawn
    EnemyStealth = 8, // enemies are not drawn
    EbStealth = 16,   // enemy shots and beams are not drawn
    Ninja = 32,       // the ship is not drawn
    MbStealth = 64,   // the ship's shots are not drawn
};
} // namespace ExtraB
