// The screens around a replay: the list of the replays behind the high-score table on screen,
// watching one in a game of its own, and the end of a replay, where the window says what came of
// it.
#include <filesystem>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/ReplayWatch.h"
#include "formats/RecordImage.h"
#include "input/InputPlayback.h"
#include "platform/VirtualKeys.h"
#include "screens/MenuScreen.h"
#include "screens/Screens.h"

namespace {

class ReplayEndScreen final : public Screen {
  public:
    const char* Name() const override { return "replay end"; }
    void Enter(Game& g) override {
        g.StopMusic();
        const InputPlayback& p = *g.Playback;
        if (p.Result == InputPlayback::Outcome::Matched)
            g.Host.ShowReplayNotice("END OF REPLAY   SCORE " + std::to_string(p.Replay().Marks.back().Score) +
                                    "\nEsc: leave");
        else
            g.Host.ShowReplayNotice("THIS REPLAY DOES NOT MATCH\nPlayed here it differs " + p.Difference +
                                    ".   Esc: leave");
    }
    void Frame(Game&) override {}
    int PaceMs(const Game&) const override { return 20; }
};

// The replay game runs inside the watching game's loop, a frame of it per frame of this screen,
// at its own pace; its picture is shown through the watcher's.
class WatchScreen final : public Screen {
  public:
    explicit WatchScreen(ReplayData replay) : replay_(std::move(replay)) {}
    const char* Name() const override { return "watch"; }

    void Enter(Game& g) override {
        musicPlayed_ = g.MusicOn && g.Host.MusicCommand("status Midi mode") == "playing";
        g.StopMusic();
        replayGame_ = MakeReplayGame(g.Host, g.ProgramDirectory, g.RecordPath, std::move(replay_), &g);
        if (!replayGame_) Finish(g);
    }
    void Frame(Game& g) override {
        Game& r = *replayGame_;
        if (!r.Ended) r.StartLoopFrame();
        if (!r.Ended) stayed_ = r.StepScreens(screen_);
        if (r.Ended) {
            Finish(g);
            return;
        }
        if (r.Picture1.Changes() != shownChanges_) {
            BitBlt(g.Picture1, 0, 0, r.Picture1.Width(), r.Picture1.Height(), r.Picture1, 0, 0,
                   RasterOp::SrcCopy);
            shownChanges_ = r.Picture1.Changes();
        }
    }
    int PaceMs(const Game&) const override {
        return replayGame_ && stayed_ && screen_ ? screen_->PaceMs(*replayGame_) : 0;
    }
    void AfterWait(Game&) override {
        if (replayGame_ && stayed_ && screen_ && !replayGame_->Ended) screen_->AfterWait(*replayGame_);
    }
    bool HidesPointer(const Game&) const override { return true; }

  private:
    void Finish(Game& g) {
        replayGame_.reset();
        g.ListenForKeys(); // the replay game had the window's keys
        g.Host.ShowReplayNotice("");
        g.Host.ShowPauseNotice(false);
        g.Host.SetCaption("KORVAXION");
        if (musicPlayed_) {
            g.SendMusicCommand("open");
            g.SendMusicCommand("play");
        }
        g.Screens.Return();
    }

    ReplayData replay_;
    std::unique_ptr<Game> replayGame_;
    Screen* screen_ = nullptr; // the replay game's screen that ran this frame
    bool stayed_ = false;      // and is still its current one
    uint64_t shownChanges_ = ~uint64_t{0};
    bool musicPlayed_ = false;
};

constexpr const char* kDifficultyNames[3] = {"EASY", "NORMAL", "HARD"};
constexpr int kTop = 76, kPitch = 24;
// Columns (text centres): room for a seven-character score or word after the name, clear of it.
constexpr int kRankX = 204, kNameX = 236, kRightX = 460;

// One place of the table whose replay is kept: the replay, or why it cannot be used.
struct Row {
    int Difficulty = 0, Rank = 0;
    int List = 0; // ship x 6 + mode x 3 + difficulty
    std::optional<ReplayData> Replay;
    std::string Why;
};

class ReplayList final : public MenuScreen {
  public:
    ReplayList(int ship, int mode) : ship_(ship), mode_(mode) {}
    const char* Name() const override { return "replay list"; }

    void Open(Game& g) override {
        g.ReplayList.ListCursor = 0;
        // Only the replays of these very scores: a file left by another record, or by a save
        // cut short, belongs to no place here.
        for (int d = 0; d < 3; ++d)
            for (int k = 0; k < 5; ++k) {
                Row row{d, k, HighScoreList(ship_, mode_, d), std::nullopt, {}};
                const std::string path = g.ReplayPath(row.List, k);
                std::error_code ec;
                if (!std::filesystem::exists(path, ec)) continue;
                ReplayParse file = ReadReplayFile(path);
                if (file.Data) {
                    const ReplayMark& end = file.Data->Marks.back();
                    if (end.Score != g.HighScores[row.List * kRanks + k] || end.Ship != ship_ ||
                        file.Data->Start.Mode != mode_ || file.Data->Start.Difficulty != d)
                        continue;
                    row.Replay = std::move(file.Data);
                } else {
                    row.Why = file.Why;
                }
                rows_.push_back(std::move(row));
            }
        Draw(g);
    }
    void Resume(Game& g) override {
        MenuScreen::Resume(g);
        Draw(g);
    }

    void Step(Game& g) override {
        int16_t& cursor = g.ReplayList.ListCursor;
        const bool up = g.MenuUp();
        const bool down = g.MenuDown();
        const bool decide = g.MenuDecide();
        const bool cancel = g.MenuCancel();
        const int32_t typed = g.KeyHistory[9];
        if (cancel || typed == Key::R || typed == Key::Escape) {
            Leave(g);
            return;
        }
        const int last = static_cast<int>(rows_.size()) - 1;
        const int16_t was = cursor;
        if (up && cursor > 0) cursor -= 1;
        if (down && cursor < last) cursor += 1;
        if (cursor != was) {
            g.PlaySelectSound();
            status_.clear();
            Draw(g);
        }
        if (decide && cursor <= last) {
            const Row& row = rows_[cursor];
            if (row.Replay) {
                g.PlayDecideSound();
                g.Screens.Call(MakeWatchScreen(*row.Replay));
                return;
            }
            status_ = std::string(g.Words(WindowText::ReplayUnusable)) + row.Why + ".";
            Draw(g);
        }
    }

  private:
    void Draw(Game& g) {
        g.Picture1.SetBackColour(0);
        g.DrawText(168, 28, true, "REPLAYS");
        if (rows_.empty()) g.DrawText(132, 240, true, "NO REPLAYS");
        for (size_t i = 0; i < rows_.size(); ++i) {
            const Row& row = rows_[i];
            const int y = kTop + kPitch * static_cast<int>(i);
            if (i == 0 || rows_[i - 1].Difficulty != row.Difficulty)
                g.DrawText(48, y, true, kDifficultyNames[row.Difficulty]);
            g.DrawText(kRankX, y, true, std::to_string(row.Rank + 1));
            for (int j = 0; j < 3; ++j) {
                const char c =
                    static_cast<char>(g.HighScoreNames[(row.List * kRanks + row.Rank) * kNameLetters + j]);
                g.DrawText(kNameX + 24 * j, y, true, std::string_view(&c, 1));
            }
            // The last character sits on x 460, as in the table.
            const std::string right = row.Replay ? std::to_string(row.Replay->Marks.back().Score) : "DAMAGED";
            g.DrawText(kRightX - 24 * (static_cast<int>(right.size()) - 1), y, true, right);
        }
        if (!rows_.empty()) DrawMenuCursor(g, 2, kTop + kPitch * g.ReplayList.ListCursor - 16);
        if (status_.empty())
            g.PrintText(8, 452, 10, PaletteColor(7), WindowText::ReplayListKeys);
        else
            g.PrintText(8, 452, 10, PaletteColor(7), status_);
    }

    int ship_, mode_;
    std::vector<Row> rows_;
    std::string status_;
};

} // namespace

std::unique_ptr<Screen> MakeReplayEndScreen() {
    return std::make_unique<ReplayEndScreen>();
}

std::unique_ptr<Screen> MakeReplayList(int ship, int mode) {
    return std::make_unique<ReplayList>(ship, mode);
}

std::unique_ptr<Screen> MakeWatchScreen(ReplayData replay) {
    return std::make_unique<WatchScreen>(std::move(replay));
}
