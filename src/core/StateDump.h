#pragma once
// The whole game state as JSON, every member and table under its own name; and a hash of it, so
// a replay can check that playing it back reaches the same state.
#include <cstdint>
#include <string>

class Game;

std::string DumpState(const Game& game);
uint64_t StateHash(const Game& game);
// The hash a replay keeps: the play state only, which a game played back from its recorded
// input reaches on any machine whatever its record holds.
uint64_t PlayHash(const Game& game);
// Loop frames since a menu last read the stick: 0, 1, or 2 for longer (all that tells a held
// control from a new press).
uint8_t JoyLookAge(const Game& game);
