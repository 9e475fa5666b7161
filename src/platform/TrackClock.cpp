/*
 * Keeps a track's mode and millisecond position, which never passes its length: Open starts a
 * track stopped at zero, Command changes the mode, and Advance and Resume move the position.
 * Reaching the end stops the track.
 */
#include "platform/TrackClock.h"

#include <algorithm>

bool TrackClock::Open(uint32_t lengthMs) {
    if (mode_ != Mode::Closed) return false; // the alias is taken
    mode_ = Mode::Stopped;
    length_ = lengthMs;
    position_ = 0;
    return true;
}

std::string TrackClock::Command(MusicCommand::Verb verb) {
    using Verb = MusicCommand::Verb;
    if (mode_ == Mode::Closed) return {};
    switch (verb) {
    case Verb::Play:
        // Play at the end leaves the track stopped until SeekToStart moves it back to zero.
        mode_ = position_ < length_ ? Mode::Playing : Mode::Stopped;
        break;
    case Verb::Pause:
        if (mode_ == Mode::Playing) mode_ = Mode::Paused;
        break;
    case Verb::Stop:
        mode_ = Mode::Stopped;
        break;
    case Verb::SeekToStart:
        mode_ = Mode::Stopped;
        position_ = 0;
        break;
    case Verb::Close:
        mode_ = Mode::Closed;
        break;
    case Verb::StatusMode:
        return mode_ == Mode::Playing ? "playing" : mode_ == Mode::Paused ? "paused" : "stopped";
    default:
        break;
    }
    return {};
}

void TrackClock::Advance(uint32_t ms) {
    if (mode_ != Mode::Playing) return;
    // Comparing ms with the time left never overflows: with length 1000, position 900 and ms 200,
    // the position clamps to 1000 and the next line stops the track.
    position_ = ms >= length_ - position_ ? length_ : position_ + ms;
    if (position_ >= length_) mode_ = Mode::Stopped;
}

void TrackClock::Resume(Mode mode, uint32_t positionMs) {
    mode_ = mode;
    position_ = std::min(positionMs, length_);
    if (mode_ == Mode::Playing && position_ >= length_) mode_ = Mode::Stopped;
}
