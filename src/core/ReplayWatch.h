#pragma once
// Watching a replay: a game of its own plays it back on the same machine, so the watching game
// (or none, from the command line) is left as it was.
#include <memory>
#include <string>

#include "formats/ReplayFile.h"

class Game;
class Platform;

// A started game that plays replay back: it never writes the player's record, and takes the
// sound and music switches from the watching game, or without one from the record. Null (after
// the message) when the game cannot start.
std::unique_ptr<Game> MakeReplayGame(Platform& host, const std::string& programDirectory,
                                     const std::string& recordPath, ReplayData replay,
                                     const Game* watcher = nullptr);

// Plays the replay file until Esc or the window closes. The exit status: 0, or 1 after a message
// when the file cannot be used or the game cannot start.
int WatchReplayFile(Platform& host, const std::string& programDirectory, const std::string& recordPath,
                    const std::string& replayPath);
