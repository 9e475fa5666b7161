// The game: the real window, keys, pads and audio around the game object.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "app/CommandLine.h"
#include "app/GamePaths.h"
#include "core/Game.h"
#include "core/ReplayWatch.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/UserFolders.h"

namespace {

// SDL's base path ends in a slash, which is dropped so callers can append "/name". When SDL cannot
// tell, "./" becomes ".". A lone "/" is kept, since its size is 1.
std::string ProgramDirectory() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "./";
    SDL_free(base);
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

} // namespace

int main(int argc, char** argv) {
    // Skips the program's name. The views point into argv, which lasts as long as the process.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const CommandLine cl = ParseCommandLine(args);
    // Help and version print to stdout and end with status 0. A wrong command line prints its
    // reason and the usage to stderr and ends with status 2. Only play and watch go on to open a
    // window.
    switch (cl.What) {
    case CommandLine::Action::Help:
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    case CommandLine::Action::Wrong:
        std::fprintf(stderr, "korvaxion: %s\n%s", cl.Wrong.c_str(), UsageText().c_str());
        return 2;
    case CommandLine::Action::Play:
    case CommandLine::Action::Watch:
        break;
    }

    const std::string programDir = ProgramDirectory();
    // Whether the program folder is writable decides whether the record may stay beside a build
    // folder. UserDataFolder is passed uncalled, so it runs only when ChooseGamePaths needs it.
    const GamePaths paths = ChooseGamePaths(programDir, KORVAXION_INSTALLED_CONTENT,
                                            access(programDir.c_str(), W_OK) == 0, UserDataFolder);
    SdlPlatform platform;
    platform.LoadSettings(cl.Settings.empty() ? SettingsFile::DefaultPath() : cl.Settings);
    if (!platform.Open(paths.Content, cl.Window)) return 1;
    // Watching needs the opened window but no Game of its own here; its status becomes the
    // process's.
    if (cl.What == CommandLine::Action::Watch)
        return WatchReplayFile(platform, paths.Content, paths.Record, cl.Replay);
    // The steady clock's tick count seeds each run differently.
    const auto seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Game game(platform, paths.Content, seed);
    game.RecordPath = paths.Record;
    game.InstalledRecordPath = paths.InstalledRecord;
    // Replays go with the high scores, in the user's data folder.
    if (const std::string data = UserDataFolder(); !data.empty()) game.ReplayFolder = data + "replays";
    // A failed start-up and a game that ends with Failed set both give status 1.
    if (!game.StartUp()) return 1;
    game.Run();
    return game.Failed ? 1 : 0;
}
