// Every game is recorded from the ship selection's start to its ranking; a replay plays such a
// recording back in a game of its own. Both sides meet at the top of each loop frame, where the
// recorder closes a frame and the replay opens one, and where a ranking about to start cuts the
// game: its state hash is what a replay must reach there.
#include <algorithm>
#include <filesystem>
#include <string_view>

#include "core/Game.h"
#include "core/ReplayWatch.h"
#include "core/StateDump.h"
#include "input/InputPlayback.h"
#include "platform/VirtualKeys.h"
#include "screens/Screens.h"

namespace {

constexpr uint32_t kCheckpointEvery = 256; // about ten seconds of play

template <typename... T> void Reset(T&... values) {
    ((values = T{}), ...);
}

// The ranking is on top and starts in this frame.
bool RankingAhead(const Game& g) {
    const Screen* s = g.Screens.Current();
    return s && !g.Screens.CurrentEntered() && std::string_view(s->Name()) == kRankingScreenName;
}

ReplayStart CaptureStart(const Game& g) {
    ReplayStart s;
    s.Ship = static_cast<uint8_t>(g.Player.ShipType & 3);
    s.Mode = g.GameMode;
    s.Difficulty = g.Difficulty;
    s.StartStage = static_cast<uint8_t>(std::clamp<int>(g.StartStage, 1, kStageCount));
    s.WaitSetting = g.WaitSetting;
    s.ExtraFlagsA = g.ExtraFlagsA;
    s.ExtraFlagsB = g.ExtraFlagsB;
    s.SpeedSetting = g.SpeedSetting;
    s.ShotRangeSetting = g.ShotRangeSetting;
    s.BackgroundOff = g.BackgroundOff;
    s.JoystickEnabled = g.JoystickEnabled;
    for (int k = 0; k < 3; ++k) s.SlotFace[k] = static_cast<uint8_t>(g.Continue.SlotFace[k] & 3);
    s.Carry = g.CaptureCarry();
    return s;
}

void ApplyStart(Game& g, const ReplayStart& s) {
    g.Player.ShipType = s.Ship;
    g.GameMode = s.Mode;
    g.Difficulty = s.Difficulty;
    g.StartStage = s.StartStage;
    g.WaitSetting = s.WaitSetting;
    g.ExtraFlagsA = s.ExtraFlagsA;
    g.ExtraFlagsB = s.ExtraFlagsB;
    g.SpeedSetting = s.SpeedSetting;
    g.ShotRangeSetting = s.ShotRangeSetting;
    g.BackgroundOff = s.BackgroundOff;
    g.JoystickEnabled = s.JoystickEnabled;
    for (int k = 0; k < 3; ++k) g.Continue.SlotFace[k] = s.SlotFace[k];
    g.ApplyCarry(s.Carry);
}

void EndReplay(Game& g, InputPlayback::Outcome outcome, std::string difference = {}) {
    g.Playback->Result = outcome;
    g.Playback->Difference = std::move(difference);
    g.Screens.HandOver(MakeReplayEndScreen());
}

// The replay's side of the top of a frame.
void FollowReplay(Game& g) {
    InputPlayback& p = *g.Playback;
    if (g.Host.GetAsyncKeyState(Key::Escape) != 0) { // leaving, whatever the replay is doing
        g.QuitProgram();
        return;
    }
    if (p.Result != InputPlayback::Outcome::Running) return;
    const bool more = p.NextFrame();
    const uint32_t frame = p.Frames();
    const std::string where = "by frame " + std::to_string(frame);
    if (RankingAhead(g)) {
        const auto& marks = p.Replay().Marks;
        const ReplayMark* mark = p.NextMark() < marks.size() ? &marks[p.NextMark()] : nullptr;
        // The score and ship are checked too: the viewer places a replay by them.
        if (!mark || mark->Frame != frame || mark->Hash != PlayHash(g) || mark->Score != g.Score ||
            mark->Ship != (g.Player.ShipType & 3))
            return EndReplay(g, InputPlayback::Outcome::Differs, where);
        if (!mark->After) return EndReplay(g, InputPlayback::Outcome::Matched);
        // A ranking the recorded game came back from: it is not run again, what it left is.
        p.PassMark();
        g.Screens.Return();
        g.ApplyCarry(*mark->After);
        return;
    }
    if (!more) return EndReplay(g, InputPlayback::Outcome::Differs, where);
    if (const auto hash = p.CheckpointAt(frame); hash && *hash != PlayHash(g))
        EndReplay(g, InputPlayback::Outcome::Differs, where);
}

} // namespace

void Game::StartNewGame() {
    ForgetLastGame();
    // The key that chose the ship is spent now rather than when the menu's frame ends, so the
    // start of a replay needs no menu around it.
    KeyHistory[9] = 0;
    if (Playback)
        ApplyStart(*this, Playback->Replay().Start);
    else
        Recorder.Begin(CaptureStart(*this));
    NextStage();
}

void Game::ForgetLastGame() {
    // current game
    Reset(Score, Lives, StageNumber, ContinueUsed, ErasedShots);
    Reset(PodAllowed, PodBonus, BossNames, ExtraBossNames, BossMaxEnergy);
    Reset(SeparatorColor);
    // current stage
    Reset(StagePhase, FrameCounter, TimelineHold, ScriptIndex, WarningFrame);
    Reset(EnemyCount, EnemyShotCount, PlayerShotCount, BeamCount, ItemCount);
    Reset(CancelBeams, ScrollDX, ScrollDY, BossStep, BossMode, BossPoints);
    Reset(EnemiesAppeared, EnemiesDestroyed, MaxCombo, StageBonus, NoMissStage);
    Reset(BossTimedOut);
    // player and weapons; the ship is the one just chosen
    const int16_t ship = Player.ShipType;
    Reset(Player);
    Player.ShipType = ship;
    Reset(FireCounter, SpecialTimer, SpecialKills, SpecialX, SpecialY);
    Reset(ComboTimer, SpecialPressed, MoveStarted);
    // tables
    Reset(StarTable, EnemyTable, StageScript, PlayerShotTable, EnemyShotTable);
    Reset(BeamTable, FragmentTable, ItemTable, SceneryTable, Boss, ExtraBoss);
    // the loop and the screens; the continue's faces show what they last showed until they spin
    Reset(Paused);
    const auto faces = Continue.SlotFace;
    Reset(Continue);
    Continue.SlotFace = faces;
    MenuJoyTests.clear();
}

ReplayCarry Game::CaptureCarry() const {
    ReplayCarry c;
    c.Rng = Rng.State();
    c.UnlockFlags = UnlockFlags;
    c.UnlockFlags2 = UnlockFlags2;
    c.StagePhase = static_cast<uint8_t>(std::clamp<int>(StagePhase, Phase::NoGame, Phase::ExtraBoss));
    for (size_t i = 0; i < KeyHistory.size(); ++i)
        c.KeyHistory[i] =
            static_cast<uint8_t>(KeyHistory[i] >= 13 && KeyHistory[i] <= 121 ? KeyHistory[i] : 0);
    c.KeyRecording = KeyRecording;
    c.JoyLatch = JoyLatch;
    c.JoyHeldNow = JoyHeldNow & 63;
    c.JoyHeldBefore = JoyHeldBefore & 63;
    c.JoyLookAge = JoyLookAge(*this);
    return c;
}

void Game::ApplyCarry(const ReplayCarry& c) {
    Rng.SetState(c.Rng);
    UnlockFlags = c.UnlockFlags;
    UnlockFlags2 = c.UnlockFlags2;
    StagePhase = c.StagePhase;
    for (size_t i = 0; i < KeyHistory.size(); ++i) KeyHistory[i] = c.KeyHistory[i];
    KeyRecording = c.KeyRecording;
    JoyLatch = c.JoyLatch;
    JoyHeldNow = c.JoyHeldNow;
    JoyHeldBefore = c.JoyHeldBefore;
    JoyLookFrame = LoopFrames - c.JoyLookAge;
}

void Game::ReplayTopOfFrame() {
    if (Playback) {
        FollowReplay(*this);
        return;
    }
    switch (Recorder.Now()) {
    case InputRecorder::State::Off:
        return;
    case InputRecorder::State::AtRanking:
        if (Screens.Holds(Recorder.Ranking())) return;
        // Back in the game after a continue's ranking: record on. Otherwise the game is over.
        if (Recorder.RankingCaller() && Screens.Current() == Recorder.RankingCaller())
            Recorder.LeaveRanking(CaptureCarry());
        else
            Recorder.Stop();
        return;
    case InputRecorder::State::Recording:
        Recorder.EndFrame();
        if (!Recorder.Recording()) return; // too long to keep
        if (RankingAhead(*this))
            Recorder.ReachRanking(PlayHash(*this), Score, static_cast<uint8_t>(Player.ShipType & 3),
                                  Screens.Current(), Screens.Caller());
        else if (Recorder.Frames() % kCheckpointEvery == 0)
            Recorder.AddCheckpoint(PlayHash(*this));
        return;
    }
}

void Game::StartReplay() {
    Host.GetAsyncKeyState(Key::Escape); // an Esc from before is not a wish to leave
    Host.ShowReplayNotice(kReplayPlaying);
    StartNewGame();
}

std::unique_ptr<Game> MakeReplayGame(Platform& host, const std::string& programDirectory,
                                     const std::string& recordPath, ReplayData replay, const Game* watcher) {
    auto game = std::make_unique<Game>(host, programDirectory, 1);
    game->RecordPath = recordPath;
    game->Playback = std::make_unique<InputPlayback>(std::move(replay));
    if (!game->StartUp()) return nullptr;
    if (watcher) {
        game->SoundOn = watcher->SoundOn;
        game->MusicOn = watcher->MusicOn;
    }
    game->StartReplay();
    return game;
}

int WatchReplayFile(Platform& host, const std::string& programDirectory, const std::string& recordPath,
                    const std::string& replayPath) {
    ReplayParse replay = ReadReplayFile(replayPath);
    if (!replay.Data) {
        const std::filesystem::path p = std::filesystem::absolute(replayPath);
        host.ShowError("The replay file \"" + p.filename().string() + "\" in the folder \"" +
                       p.parent_path().string() + "\" cannot be used: " + replay.Why + ".");
        return 1;
    }
    const auto game = MakeReplayGame(host, programDirectory, recordPath, std::move(*replay.Data));
    if (!game) return 1;
    game->Run();
    return game->Failed ? 1 : 0;
}
