#pragma once
// The achievement bits of the record's two achievement bytes (UnlockFlags, UnlockFlags2), each
// defined here once: byte A by what earns it, byte B by the extra option it opens.
#include <cstdint>

namespace UnlockA {
enum : uint8_t {
    GameCleared = 1,       // stage 5 cleared without extra options; stage select
    ExtraStageCleared = 2, // stage 6 cleared without extra options; boss mode
    Ship0Cleared = 4,      // stage 5 cleared on normal or hard, no continue; power max
    Ship1Cleared = 8,      // the same with ship 1; max energy
    Ship2Cleared = 16,     // the same with ship 2; speed change
    BossModeScore = 32,    // a boss-mode score threshold; rest 99
    FourthShip = 64,       // the fourth ship joined at a continue
    Ship3Cleared = 128,    // as ship 0, with ship 3; powerful
    FirstShipsCleared = Ship0Cleared | Ship1Cleared | Ship2Cleared,
    // What shows the extra-option entry, and its stage select.
    ExtraOptionsOpen = GameCleared | FirstShipsCleared | BossModeScore,
    StageSelectOpen = GameCleared | FirstShipsCleared,
};
// The cleared bit of a ship (0..3).
constexpr uint8_t ShipCleared(int ship) {
    return static_cast<uint8_t>(ship == 3 ? int{Ship3Cleared} : Ship0Cleared << ship);
}
} // namespace UnlockA

namespace UnlockB {
enum : uint8_t {
    ShortRange = 1, // boss-mode score thresholds
    MachineGun = 2, // normal-game score thresholds
    BossStealth = 4,
    EnemyStealth = 8,
    EbStealth = 16,
    Ninja = 32, // boss-mode score thresholds
    MbStealth = 64,
};
} // namespace UnlockB
