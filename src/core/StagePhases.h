#pragma once
// The values of StagePhase: what part of a stage is running. Routines compare them by order too
// (past the timeline: > Stage; pod or extra fight: > StageCleared), so the order is the game's.
#include <cstdint>

namespace Phase {
enum : int16_t {
    NoGame = 0,       // title and other screens
    Stage = 1,        // the timeline runs
    StageBoss = 2,    // the stage boss fights
    StageCleared = 3, // the ship flies off while the tally runs
    PodEscape = 4,    // the destroyed boss's escape pod flies off
    ExtraBoss = 5,    // the extra boss fights
};
} // namespace Phase
