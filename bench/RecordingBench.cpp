// What recording every game costs. A loop frame of a real game (the automatic player flying
// stage 1, MISSLESS so the game goes on) with the recorder on and off, over the same frames; the
// recorder's own work on a frame whose input stays or changes (a new run every frame is the
// worst case); and the play-state hash taken every 256 frames and at each ranking.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Game.h"
#include "core/StateDump.h"
#include "platform/VirtualKeys.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sim/Bot.h"
#include "sim/Replay.h"

namespace {

struct Flight {
    explicit Flight(bool recording)
        : host(std::string(KORVAXION_GAME_DIR) + "/font.ttf"), game(host, KORVAXION_GAME_DIR, 77) {
        game.RecordPath = "/dev/null"; // never write the build's record file
        ok = game.StartUp();
        StartGameDirectly(game, 0, 1, 1, 0);
        game.ExtraFlagsA = 4; // MISSLESS
        if (!recording) game.Recorder.Stop();
    }
    HeadlessPlatform host;
    Game game;
    bool ok = false;
};

void BM_LoopFrame(benchmark::State& state) {
    Flight f(state.range(0) != 0);
    if (!f.ok) {
        state.SkipWithError("the game content is missing: build game_content first");
        return;
    }
    for (auto _ : state) {
        f.host.HoldKeys(BotKeys(f.game));
        f.game.RunOneFrame();
    }
    state.SetLabel(state.range(0) ? "recording" : "not recording");
}

void BM_RecorderFrame(benchmark::State& state) {
    constexpr int kPlayKeys[] = {Key::X,  Key::Shift,   Key::Left, Key::Numpad4, Key::Right, Key::Numpad6,
                                 Key::Up, Key::Numpad8, Key::Down, Key::Numpad2, Key::Z,     Key::X};
    InputRecorder r;
    r.Begin(ReplayStart{});
    long long frame = 0;
    for (auto _ : state) {
        const bool fire = state.range(0) != 0 && (frame & 1) != 0;
        for (int key : kPlayKeys) r.NoteKey(key, static_cast<int16_t>(fire && key == Key::Z ? 0x8000 : 0));
        r.NoteFocus(false);
        r.EndFrame();
        if (++frame % 1000000 == 0) r.Begin(ReplayStart{});
    }
    state.SetLabel(state.range(0) ? "new run every frame" : "one long run");
}

void BM_PlayHash(benchmark::State& state) {
    Flight f(true);
    for (int i = 0; i < 600 && f.ok; ++i) {
        f.host.HoldKeys(BotKeys(f.game));
        f.game.RunOneFrame();
    }
    for (auto _ : state) benchmark::DoNotOptimize(PlayHash(f.game));
}

BENCHMARK(BM_LoopFrame)->Arg(0)->Arg(1)->Iterations(3000)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecorderFrame)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PlayHash)->Unit(benchmark::kMicrosecond);

} // namespace
