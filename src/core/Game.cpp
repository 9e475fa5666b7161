#include "core/Game.h"

#include "input/InputPlayback.h"

Game::Game(Platform& host, std::string programDirectory, uint64_t seed)
    : Host(host), ProgramDirectory(std::move(programDirectory)), Rng(seed) {
    RecordPath = ProgramPath("Record.dat");
    SystemFontPath = KORVAXION_SYSTEM_FONT;
    ListenForKeys();
    // A key still down from the screen before does nothing in the new one until pressed again
    // (a fire button held through the last life must not take the continue). The next stage is
    // the same play going on: fire held through the stage's end keeps firing. A replay's input
    // was set aside when it was recorded.
    Screens.WhenChanged([this](const Screen* from, const Screen* to) {
        const bool goesOn = from && to && std::string_view(from->Name()) == to->Name();
        if (!Playback && !goesOn) Host.IgnoreHeldKeys();
    });
}

void Game::ListenForKeys() {
    Host.SetKeyDownListener(this);
}

Game::~Game() {
    Host.SetKeyDownListener(nullptr);
}

std::string Game::ProgramPath(std::string_view fileName) const {
    std::string path = ProgramDirectory;
    if (!path.empty() && path.back() != '/') path += '/';
    path += fileName;
    return path;
}

void Game::OnKeyDown(int virtualKey) {
    if (Playback || !KeyRecording) return; // a replay types its own keys
    RecordKey(virtualKey);
    if (Recorder.Recording()) Recorder.NoteTyped(virtualKey);
}

void Game::Fatal(std::string_view message) {
    if (Failed) return; // the first fault is the one to tell; the program is already ending
    Host.ShowError(message);
    QuitProgram();
    Ended = true;
    Failed = true;
    Screens.Clear();
}

void Game::FatalFile(std::string_view kind, std::string_view fileName, std::string_view why) {
    Fatal("The " + std::string(kind) + " file \"" + std::string(fileName) + "\" in the folder \"" +
          ProgramDirectory + "\" cannot be used: " + std::string(why) + ".");
}

void Game::StartLoopFrame() {
    ++LoopFrames;
    ReplayTopOfFrame();
}

bool Game::StepScreens(Screen*& screen) {
    if (Playback)
        for (uint8_t key : Playback->Typed())
            if (KeyRecording) RecordKey(key);
    FrameStart = Host.GetTickCount();
    const uint64_t generation = Screens.Generation();
    screen = Screens.Current();
    Screens.RunFrame(*this);
    return Screens.Generation() == generation;
}

bool Game::RunOneFrame() {
    if (Ended || Screens.Empty()) return false;
    StartLoopFrame();
    if (Ended || Screens.Empty()) return false;
    if (!Host.PumpEvents()) {
        ShutDown();
        return false;
    }
    Screen* screen = nullptr;
    const bool stayed = StepScreens(screen);
    if (Ended) return false;
    const Screen* now = Screens.Current();
    Host.HidePointer(now && now->HidesPointer(*this));
    // A frame that drew nothing (paused, a still menu) shows nothing new: the window keeps what it
    // has and redraws it by itself when uncovered or resized.
    if (Picture1.Changes() != PresentedChanges) {
        Host.Present(Picture1);
        PresentedChanges = Picture1.Changes();
    }
    // A screen that handed over is gone: the next one starts at once, without a wait.
    if (!stayed) return !Screens.Empty();
    const int pace = screen->PaceMs(*this);
    if (pace >= 0)
        Host.SleepUntilTick(FrameStart + static_cast<uint32_t>(pace) + 1); // strictly more than the pace
    else
        Host.WaitForInput(100); // a paused game only waits for its keys
    screen->AfterWait(*this);
    return !Ended && !Screens.Empty();
}

void Game::Run(long long maxFrames) {
    const long long stopAt = LoopFrames + maxFrames;
    while (RunOneFrame()) {
        if (maxFrames > 0 && LoopFrames >= stopAt) break;
    }
}
