#pragma once
// Factories of the screens outside play. Game code strings them together with the screen driver:
// HandOver for a screen that never returns, Call for one that returns to its caller, and
// sequences for "this screen, then that one".
#include <functional>
#include <memory>

#include "core/ScreenDriver.h"
#include "formats/ReplayFile.h"

class Game;

std::unique_ptr<Screen> MakeTitleScreen();
std::unique_ptr<Screen> MakeOptionScreen();
std::unique_ptr<Screen> MakeExtraOptionScreen();
std::unique_ptr<Screen> MakeHighScoreViewer();
std::unique_ptr<Screen> MakeShipSelection();
std::unique_ptr<Screen> MakeContinueScreen();
std::unique_ptr<Screen> MakeGameOverScreen();
std::unique_ptr<Screen> MakeAllClearScreen();
std::unique_ptr<Screen> MakeStaffRollScreen();
std::unique_ptr<Screen> MakeRankingScreen();
std::unique_ptr<Screen> MakeNameEntryScreen(int rank);
// Where a replay stops: the last picture of the game, and what came of it, until Esc.
std::unique_ptr<Screen> MakeReplayEndScreen();
// The replays kept behind the lists of a ship and mode (the high-score table on screen).
std::unique_ptr<Screen> MakeReplayList(int ship, int mode);
// Plays a replay back in the window in a game of its own, and returns when it is left.
std::unique_ptr<Screen> MakeWatchScreen(ReplayData replay);

// The window's line over a replay while it plays.
inline constexpr const char* kReplayPlaying = "REPLAY\nEsc: leave";

// The ranking goes by this name: a recorded game is cut where it is about to start.
inline constexpr const char* kRankingScreenName = "ranking";
// Quitting while it is open keeps the letters it shows.
inline constexpr const char* kNameEntryScreenName = "name entry";

// Runs game code once the screens before it in a sequence have finished; the code is expected
// to hand over (for example by entering the frame loop).
std::unique_ptr<Screen> MakeContinuation(std::function<void(Game&)> step);
