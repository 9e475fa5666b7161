// The game in a web page: the same window layer as on the desktop, but the browser owns the loop.
// Each frame the game runs once and the page's timer brings the next one at the tick the frame
// asked to wait for, so the tab never blocks. The page packs the content into /game and keeps the
// user's data folder in the browser's storage.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GamePaths.h"
#include "core/Game.h"
#include "core/ReplayWatch.h"
#include "core/ScreenDriver.h"
#include "core/StateDump.h"
#include "formats/ContentFile.h"
#include "formats/ReplayFile.h"
#include "input/InputPlayback.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/UserFolders.h"
#include "platform/web/WebPage.h"
#include "sim/Replay.h"

namespace {

constexpr const char* kContentFolder = "/game";
// A paused game looks for input this often (the desktop wakes on the input itself).
constexpr uint32_t kInputPollMs = 10;
// The browser's timer fires a millisecond or two late, and one asked for less than 4 ms after
// another fires 4 ms late: asking a millisecond early and taking the frame up to a tick before
// its tick keeps the pace of a frame to within a millisecond of the desktop's.
constexpr int32_t kTimerLateMs = 1;

struct Page {
    SdlPlatform Platform;
    GamePaths Paths;
    std::unique_ptr<Game> Main;
    std::unique_ptr<Game> Watching; // a replay dropped on the page, played in a game of its own
    std::string WatchResult;
    bool MainMusicPlayed = false; // the game behind the replay had a track playing
    double FrameStart = 0;
};

Page* page = nullptr;

Game* Shown() {
    return page->Watching ? page->Watching.get() : page->Main.get();
}

// The next call comes after ms, counted from the start of this one (as the browser's loop counts).
void CallAgainIn(double ms) {
    const double spent = emscripten_get_now() - page->FrameStart;
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(std::max(0.0, ms + spent + 0.5)));
}

// The watched replay's verdict, in the simulator's words; empty while it still plays.
std::string Verdict(const Game& watched) {
    const InputPlayback& p = *watched.Playback;
    if (p.Result == InputPlayback::Outcome::Matched)
        return "matches: score " + std::to_string(watched.Score) + " after " + std::to_string(p.Frames()) +
               " frames";
    if (p.Result == InputPlayback::Outcome::Differs) return "differs " + p.Difference;
    return {};
}

void EndWatching() {
    if (page->WatchResult.empty()) page->WatchResult = Verdict(*page->Watching);
    if (page->WatchResult.empty())
        page->WatchResult = "left at score " + std::to_string(page->Watching->Score);
    page->Watching.reset();
    TellPage("replay-ended", page->WatchResult);
    // The game behind it takes the keys back and shows again as it was left, as after the
    // high-score viewer's replays.
    Game& main = *page->Main;
    main.ListenForKeys();
    page->Platform.ShowReplayNotice("");
    page->Platform.ShowPauseNotice(false);
    page->Platform.SetCaption("KORVAXION");
    page->Platform.Present(main.Picture1);
    if (page->MainMusicPlayed) {
        main.SendMusicCommand("open");
        main.SendMusicCommand("play");
    }
}

void Step() {
    page->FrameStart = emscripten_get_now();
    SdlPlatform& host = page->Platform;
    const auto ahead = static_cast<int32_t>(host.WakeTick() - host.GetTickCount());
    if (ahead > kTimerLateMs) {
        const bool input = host.WakesOnInput() && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (!input) {
            CallAgainIn(host.WakesOnInput() ? std::min<int32_t>(ahead, kInputPollMs) : ahead);
            return;
        }
    }
    Game& game = *Shown();
    if (!game.RunOneFrame()) {
        if (page->Watching) {
            EndWatching();
            CallAgainIn(0);
            return;
        }
        emscripten_cancel_main_loop();
        TellPage("ended", game.Failed ? "failed" : "quit");
        return;
    }
    if (page->Watching && page->WatchResult.empty()) page->WatchResult = Verdict(*page->Watching);
    CallAgainIn(static_cast<int32_t>(host.WakeTick() - host.GetTickCount()) - kTimerLateMs);
}

} // namespace

// The page's hooks. Read-only but for the two that start something, as a player could.
extern "C" {

EMSCRIPTEN_KEEPALIVE double KorvaxionFrames() {
    return page && Shown() ? static_cast<double>(Shown()->LoopFrames) : -1;
}

EMSCRIPTEN_KEEPALIVE const char* KorvaxionStateHash() {
    static char text[24];
    text[0] = 0;
    if (page && Shown()) std::snprintf(text, sizeof text, "%016" PRIx64, StateHash(*Shown()));
    return text;
}

// Only what play itself reaches (not the loop around it): still while the game is paused.
EMSCRIPTEN_KEEPALIVE const char* KorvaxionPlayHash() {
    static char text[24];
    text[0] = 0;
    if (page && Shown()) std::snprintf(text, sizeof text, "%016" PRIx64, PlayHash(*Shown()));
    return text;
}

EMSCRIPTEN_KEEPALIVE const char* KorvaxionScreen() {
    const Screen* now = page && Shown() ? Shown()->Screens.Current() : nullptr;
    return now ? now->Name() : "";
}

EMSCRIPTEN_KEEPALIVE double KorvaxionScore() {
    return page && Shown() ? Shown()->Score : -1;
}

// The settings the options screen keeps in the record, the joystick switch and the pads open, as
// JSON (of the game behind any replay).
EMSCRIPTEN_KEEPALIVE const char* KorvaxionSettings() {
    static std::string text;
    if (!page || !page->Main) return "{}";
    const Game& g = *page->Main;
    text = "{\"difficulty\":" + std::to_string(g.Difficulty) + ",\"wait\":" + std::to_string(g.WaitSetting) +
           ",\"sound\":" + std::to_string(g.SoundOn) + ",\"music\":" + std::to_string(g.MusicOn) +
           ",\"joystick\":" + std::to_string(g.JoystickEnabled) +
           ",\"pads\":" + std::to_string(page->Platform.JoystickCount()) + "}";
    return text.c_str();
}

// What the last watched replay came to ("matches: score N after F frames", "differs ..."), empty
// while one plays.
EMSCRIPTEN_KEEPALIVE const char* KorvaxionWatchResult() {
    return page ? page->WatchResult.c_str() : "";
}

// Plays the replay file at path (a player's .kvr) in a game of its own; Esc leaves it. A file that
// cannot be used gets the desktop's message. 0 when it plays.
EMSCRIPTEN_KEEPALIVE int KorvaxionWatch(const char* path) {
    if (!page || !page->Main) return 1;
    ReplayParse replay = ReadReplayFile(path);
    if (!replay.Data) {
        const std::filesystem::path p = path;
        page->WatchResult = "cannot be used: " + replay.Why;
        page->Platform.ShowError("The replay file \"" + p.filename().string() + "\" in the folder \"" +
                                 p.parent_path().string() + "\" cannot be used: " + replay.Why + ".");
        return 1;
    }
    Game& main = *page->Main;
    if (!page->Watching)
        page->MainMusicPlayed = main.MusicOn && main.Host.MusicCommand("status Midi mode") == "playing";
    page->Watching.reset(); // one replay at a time: a new one takes the place of the one playing
    page->WatchResult.clear();
    page->Watching = MakeReplayGame(page->Platform, page->Paths.Content, page->Paths.Record,
                                    std::move(*replay.Data), &main);
    if (!page->Watching) {
        page->WatchResult = "cannot start";
        main.ListenForKeys();
        return 1;
    }
    return 0;
}

// Plays a golden replay (the simulator's format) on the headless machine inside this build and
// compares its state hashes: "matches at all N checkpoints" or where it differs first.
EMSCRIPTEN_KEEPALIVE const char* KorvaxionCheckGoldenReplay(const char* path) {
    static std::string result;
    const ContentFile file = ReadContentFile(path, ContentCap::Replay);
    if (!file.Ok()) return (result = "cannot be used: " + file.Why).c_str();
    const Replay replay = Replay::Parse(std::string(file.Bytes.begin(), file.Bytes.end()));
    if (!replay.Error.empty()) return (result = "cannot be used: " + replay.Error).c_str();
    const ReplayRun run = RunReplay(replay, kContentFolder);
    if (run.FirstMismatch >= 0)
        result = "differs first at frame " + std::to_string(run.FirstMismatch);
    else if (!run.Error.empty() || run.Hashes.size() != replay.Checkpoints.size())
        result = "failed: " + run.Error;
    else
        result = "matches at all " + std::to_string(run.Hashes.size()) + " checkpoints";
    return result.c_str();
}

} // extern "C"

int main() {
    page = new Page; // lives as long as the page
    // The data folder is the browser's storage, mounted by the page; the content is read-only.
    page->Paths = ChooseGamePaths(kContentFolder, ".", false, UserDataFolder);
    MapStandardGamepads();
    WindowOptions window;
    window.Scale = 1; // the page scales the picture, by whole numbers
    if (!page->Platform.Open(page->Paths.Content, window)) {
        TellPage("ended", "failed");
        return 1;
    }
    const auto seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    page->Main = std::make_unique<Game>(page->Platform, page->Paths.Content, seed);
    Game& game = *page->Main;
    game.RecordPath = page->Paths.Record;
    game.InstalledRecordPath = page->Paths.InstalledRecord;
    if (const std::string data = UserDataFolder(); !data.empty()) game.ReplayFolder = data + "replays";
    if (!game.StartUp()) {
        TellPage("ended", "failed");
        return 1;
    }
    TellPage("started", "");
    emscripten_set_main_loop(Step, 0, 0);
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 0);
    return 0;
}
