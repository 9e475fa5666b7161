/*
 * Builds a replay while a game is played. OpenFrame clears the open frame, the Note calls fill it,
 * and EndFrame folds it into a run of equal frames, writing the previous run through AppendRun
 * only when the input changes. ReachRanking pauses recording and adds a mark, LeaveRanking fills
 * in that mark's carry and resumes, and Replay assembles the data, adding the run still held in
 * last_.
 */
#include "input/InputRecorder.h"

#include <algorithm>

void InputRecorder::Begin(const ReplayStart& start) {
    *this = InputRecorder{};
    start_ = start;
    state_ = State::Recording;
}

void InputRecorder::OpenFrame() {
    open_ = FrameInput{};
    asked_.reset();
    focusAsked_ = false;
}

void InputRecorder::NoteTyped(int vk) {
    if (vk < 13 || vk > 121) return; // the key history ignores these
    // Only the newest ten can reach the key history.
    if (open_.TypedCount == kMaxTypedPerFrame) {
        // With the list full, shifting left by one drops the oldest key and frees the last slot.
        std::rotate(open_.Typed.begin(), open_.Typed.begin() + 1, open_.Typed.end());
        open_.TypedCount -= 1;
    }
    open_.Typed[open_.TypedCount++] = static_cast<uint8_t>(vk);
}

void InputRecorder::EndFrame() {
    if (lastCount_ > 0 && open_ == last_) {
        ++lastCount_;
    } else {
        if (lastCount_ > 0) AppendRun(runs_, lastCount_, last_);
        last_ = open_;
        lastCount_ = 1;
    }
    ++frames_;
    OpenFrame();
    if (frames_ >= kMaxReplayFrames || runs_.size() > kMaxReplayRunBytes) state_ = State::Off;
}

void InputRecorder::ReachRanking(uint64_t hash, int32_t score, uint8_t ship, const Screen* ranking,
                                 const Screen* caller) {
    if (marks_.size() >= kMaxReplayMarks) {
        state_ = State::Off;
        return;
    }
    marks_.push_back({frames_, hash, score, ship, std::nullopt});
    ranking_ = ranking;
    caller_ = caller;
    state_ = State::AtRanking;
}

void InputRecorder::LeaveRanking(const ReplayCarry& after) {
    marks_.back().After = after;
    ranking_ = caller_ = nullptr;
    state_ = State::Recording;
    OpenFrame();
}

std::optional<ReplayData> InputRecorder::Replay() const {
    if (state_ != State::AtRanking) return std::nullopt;
    ReplayData d;
    d.Start = start_;
    d.Frames = frames_;
    d.Marks = marks_;
    d.Checkpoints = checkpoints_;
    d.Runs = runs_;
    if (lastCount_ > 0) AppendRun(d.Runs, lastCount_, last_);
    return d;
}
