#pragma once
// The game's command line: how the window opens, a replay to watch, or help or the version
// instead of a game.
#include <span>
#include <string>
#include <string_view>

#include "platform/sdl/WindowOptions.h"

struct CommandLine {
    enum class Action { Play, Watch, Help, Version, Wrong } What = Action::Play;
    WindowOptions Window;
    std::string Replay;   // with Action::Watch: the replay file
    std::string Settings; // --settings FILE: the player's settings file; empty: the usual one
    std::string Wrong;    // with Action::Wrong: what was wrong, for the line before the usage
};

// The arguments after the program's name.
CommandLine ParseCommandLine(std::span<const std::string_view> args);
std::string UsageText();
std::string VersionText();
