/*
 * Plays a replay back frame by frame. The constructor opens frame 0 from the first run, NextFrame
 * closes a frame and opens the next from the current run or from the reader, and Key, ReadStick
 * and FocusLost answer from the open frame. NextFrame clears asked_ and focusAsked_, so a key's
 * pressed bit and the focus loss are reported only on the first look in each frame.
 */
#include "input/InputPlayback.h"

namespace {
bool LoadRun(RunReader& reader, uint32_t& left, FrameInput& input) {
    std::string why; // the runs were checked when the file was read
    return reader.Next(left, input, why);
}
} // namespace

InputPlayback::InputPlayback(ReplayData replay) : replay_(std::move(replay)), reader_(replay_.Runs) {
    // Frame 0 is open from the start of the game.
    if (replay_.Frames > 0 && LoadRun(reader_, runLeft_, open_)) --runLeft_;
}

bool InputPlayback::NextFrame() {
    ++done_;
    asked_.reset();
    focusAsked_ = false;
    if (done_ >= replay_.Frames) {
        open_ = FrameInput{};
        return false;
    }
    // runLeft_ counts the open frame too, so a run of 3 frames is loaded as 3 and is used up after
    // three openings.
    if (runLeft_ == 0 && !LoadRun(reader_, runLeft_, open_)) {
        open_ = FrameInput{};
        return false;
    }
    --runLeft_;
    return true;
}

int16_t InputPlayback::Key(int vk) {
    if (vk < 0 || vk > 255) return 0;
    const bool first = !asked_[vk];
    asked_.set(vk);
    int state = open_.Held[vk] ? 0x8000 : 0;
    if (first && open_.Pressed[vk]) state |= 1;
    return static_cast<int16_t>(static_cast<uint16_t>(state));
}

void InputPlayback::ReadStick(JoystickReading& reading) {
    reading = JoystickReading{};
    if (open_.StickState)
        Stick::ToReading(open_.StickState, reading.X, reading.Y, reading.Button1, reading.Button2);
}

bool InputPlayback::FocusLost() {
    if (focusAsked_) return false;
    focusAsked_ = true;
    return open_.FocusLost;
}

std::optional<uint64_t> InputPlayback::CheckpointAt(uint32_t f) {
    const auto& all = replay_.Checkpoints;
    while (nextCheckpoint_ < all.size() && all[nextCheckpoint_].Frame < f) ++nextCheckpoint_;
    if (nextCheckpoint_ < all.size() && all[nextCheckpoint_].Frame == f) return all[nextCheckpoint_].Hash;
    return std::nullopt;
}
