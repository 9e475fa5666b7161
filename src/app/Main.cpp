// The game: the real window, keys, pads and audio around the game object.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "core/Game.h"
#include "core/ReplayWatch.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

std::string ProgramDirectory() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "./";
    SDL_free(base);
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// Record.dat lives beside the game; if that folder is read-only, in the user's data folder.
std::string RecordPath(const std::string& programDirectory) {
    if (access(programDirectory.c_str(), W_OK) == 0) return programDirectory + "/Record.dat";
    char* pref = SDL_GetPrefPath("korvaxion", "korvaxion");
    std::string path = pref ? std::string(pref) + "Record.dat" : programDirectory + "/Record.dat";
    SDL_free(pref);
    return path;
}

// Where replays are kept: the user's data folder, beside the record file kept there.
std::string ReplayFolder() {
    char* pref = SDL_GetPrefPath("korvaxion", "korvaxion");
    const std::string folder = pref ? std::string(pref) + "replays" : std::string();
    SDL_free(pref);
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    // korvaxion --watch FILE plays a replay file.
    const bool watch = argc == 3 && std::string_view(argv[1]) == "--watch";
    SdlPlatform platform;
    const std::string dir = ProgramDirectory();
    if (!platform.Open(dir)) return 1;
    if (watch) return WatchReplayFile(platform, dir, RecordPath(dir), argv[2]);
    const auto seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Game game(platform, dir, seed);
    game.RecordPath = RecordPath(dir);
    // Kept elsewhere, the record starts as the one a read-only program folder holds.
    game.InstalledRecordPath = dir + "/Record.dat";
    game.ReplayFolder = ReplayFolder();
    if (!game.StartUp()) return 1;
    game.Run();
    return game.Failed ? 1 : 0;
}
