#pragma once
// A replay played back: the game asks for keys, the stick and the focus as always, and gets what
// the recorded game got in the same frame. The machine's own input is not looked at.
#include <optional>
#include <string>

#include "formats/ReplayFile.h"
#include "platform/Platform.h"

class InputPlayback {
  public:
    explicit InputPlayback(ReplayData replay);
    InputPlayback(const InputPlayback&) = delete; // the run reader looks into replay_
    InputPlayback& operator=(const InputPlayback&) = delete;

    const ReplayData& Replay() const { return replay_; }
    // Frames finished so far.
    uint32_t Frames() const { return done_; }
    // The open frame is over and the next one opens; false when there is none left.
    bool NextFrame();

    int16_t Key(int vk);
    void ReadStick(JoystickReading& reading);
    bool FocusLost();
    std::span<const uint8_t> Typed() const { return {open_.Typed.data(), open_.TypedCount}; }

    // The hash recorded at the top of frame f, if one was.
    std::optional<uint64_t> CheckpointAt(uint32_t f);

    // Which ranking comes next (an index into the replay's marks).
    size_t NextMark() const { return nextMark_; }
    void PassMark() { ++nextMark_; }

    // How the replay ended: still running, the end reached as recorded, or a game that went
    // differently (the text says where).
    enum class Outcome { Running, Matched, Differs };
    Outcome Result = Outcome::Running;
    std::string Difference;

  private:
    ReplayData replay_;
    RunReader reader_;
    uint32_t runLeft_ = 0; // frames of the current run still to come
    FrameInput open_;
    std::bitset<256> asked_;
    bool focusAsked_ = false;
    uint32_t done_ = 0;
    size_t nextMark_ = 0;
    size_t nextCheckpoint_ = 0;
};
