#pragma once
// A music track's state and position with nothing synthesised: how long the track lasts comes
// from its MIDI file, the time from whatever clock the owner advances it by. The test platform
// runs it on its virtual clock; the real one when nobody would hear the music.
#include <cstdint>
#include <string>

#include "formats/MusicCommand.h"

class TrackClock {
  public:
    enum class Mode { Closed, Stopped, Playing, Paused };

    // "open" of a track lengthMs long; false (nothing changes) while another is open.
    bool Open(uint32_t lengthMs);
    // Any other command; "status" answers "playing", "paused" or "stopped", the others nothing.
    std::string Command(MusicCommand::Verb verb);
    // The clock moved on by ms: a playing track advances, and stops at its end.
    void Advance(uint32_t ms);
    // Where a track that was playing elsewhere (a synthesiser) has got to.
    void Resume(Mode mode, uint32_t positionMs);

    Mode State() const { return mode_; }
    uint32_t PositionMs() const { return position_; }
    uint32_t LengthMs() const { return length_; }

  private:
    Mode mode_ = Mode::Closed;
    uint32_t position_ = 0, length_ = 0;
};
