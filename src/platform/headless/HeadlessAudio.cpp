/*
 * Parses each music command and forwards its verb to a TrackClock, which opens a track only when
 * its length is known. It also follows one sound voice by the length of its WAV image. Advance
 * moves the sound and the track on by the same milliseconds.
 */
#include "platform/headless/HeadlessAudio.h"

#include <algorithm>
#include <cmath>

#include "formats/ContentFile.h"
#include "formats/MidiFile.h"
#include "formats/MusicCommand.h"
#include "formats/WaveFile.h"

namespace {

std::optional<uint32_t> TrackLengthOf(const std::string& path) {
    const ContentFile content = ReadContentFile(path, ContentCap::Music);
    if (!content.Ok()) return std::nullopt;
    auto file = ReadMidiFile(content.Bytes);
    if (!file) return std::nullopt;
    // The MIDI length is rounded to whole milliseconds; a missing or unreadable file gives no
    // length.
    return static_cast<uint32_t>(std::lround(file->LengthMs()));
}

} // namespace

std::string HeadlessAudio::Command(std::string_view command) {
    using Verb = MusicCommand::Verb;
    Commands.emplace_back(command);
    MusicCommand c = ParseMusicCommand(command);
    if (c.What == Verb::Invalid) return {};
    if (c.What == Verb::Open) {
        if (track_.State() != Mode::Closed) return {}; // the alias is taken
        // A set TrackLengthMs overrides the file, so tests open tracks without reading one. With
        // no length the open does nothing and file_ stays empty.
        auto length = TrackLengthMs ? TrackLengthMs : TrackLengthOf(c.FileName);
        if (length && track_.Open(*length)) file_ = c.FileName;
        return {};
    }
    if (c.What == Verb::Close) file_.clear();
    return track_.Command(c.What);
}

void HeadlessAudio::PlaySound(std::span<const uint8_t> wav) {
    SoundStarts.push_back({wav.data(), wav.size()});
    // One voice: a playable image replaces the one sounding; a broken one changes nothing.
    if (auto wave = ReadWaveFile(wav)) {
        sound_ = wav.data();
        soundLeftMs_ = wave->LengthMs();
    }
}

void HeadlessAudio::Advance(uint32_t ms) {
    // The time left is clamped at zero, so SoundPlaying turns null once the image has run out.
    soundLeftMs_ = std::max(0.0, soundLeftMs_ - ms);
    track_.Advance(ms);
}
