#pragma once
// What makes a game repeatable, written down while it is played: the input of every loop frame as
// the game saw it, the rankings it reached and state hashes along the way. The game tells the
// recorder what it looked at; the recorder keeps runs of unchanged frames, so a frame costs a
// comparison and little else.
#include <optional>

#include "formats/ReplayFile.h"

class Screen;

class InputRecorder {
  public:
    enum class State { Off, Recording, AtRanking };

    // A new game starts (frame 0 is open).
    void Begin(const ReplayStart& start);
    void Stop() { state_ = State::Off; }
    State Now() const { return state_; }
    bool Recording() const { return state_ == State::Recording; }

    // What the game looked at in the open frame; only the first look at each counts, as the
    // machine's answers change only between frames.
    void NoteKey(int vk, int16_t result) {
        if (vk < 0 || vk > 255 || asked_[vk]) return;
        asked_.set(vk);
        if (result & 0x8000) open_.Held.set(vk);
        if (result & 1) open_.Pressed.set(vk);
    }
    void NoteStick(uint8_t stick) {
        if (!open_.StickState) open_.StickState = stick;
    }
    void NoteFocus(bool lost) {
        if (focusAsked_) return;
        focusAsked_ = true;
        open_.FocusLost = lost;
    }
    void NoteTyped(int vk);

    // The open frame is over. A game longer than a replay can hold stops being recorded.
    void EndFrame();
    uint32_t Frames() const { return frames_; }
    void AddCheckpoint(uint64_t hash) { checkpoints_.push_back({frames_, hash}); }

    // The game has reached a ranking (ranking, the screen about to run it; caller, the screen it
    // returns to, or none when the game ends with it). Recording waits until it is over.
    void ReachRanking(uint64_t hash, int32_t score, uint8_t ship, const Screen* ranking,
                      const Screen* caller);
    const Screen* Ranking() const { return ranking_; }
    const Screen* RankingCaller() const { return caller_; }
    // The ranking returned to the game: what it left behind, and the next frame opens.
    void LeaveRanking(const ReplayCarry& after);

    // The replay of the game up to the ranking it is at; nothing elsewhere.
    std::optional<ReplayData> Replay() const;

  private:
    void OpenFrame();

    State state_ = State::Off;
    ReplayStart start_;
    std::vector<uint8_t> runs_;
    FrameInput last_; // the run not yet written
    uint32_t lastCount_ = 0;
    FrameInput open_;
    std::bitset<256> asked_;
    bool focusAsked_ = false;
    uint32_t frames_ = 0;
    std::vector<ReplayMark> marks_;
    std::vector<ReplayCheckpoint> checkpoints_;
    const Screen* ranking_ = nullptr;
    const Screen* caller_ = nullptr;
};
