#pragma once
// Music and sound effects on SDL's audio device. Music: libfluidsynth's MIDI player on one
// synthesiser (the SoundFont beside the executable, loaded once), rendered in the device's
// callback. Effects: WAV images from memory on one voice mixed into the same callback, so a new
// effect stops the old one; the sum goes through a limiter, so loud moments never clip.
// Without an audio device, a SoundFont or a file, everything goes on silently. Where nobody can
// hear the music (no device, or its volume at 0) nothing is synthesised at all: the track's
// state and position follow the clock, timed by its MIDI file.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>

class SdlAudio {
  public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the audio device; the game runs on silently when there is none.
    void Open(const std::string& programDirectory);
    // Opens it on a thread of its own (finding out that there is no device can take a good part of
    // a second): everything else waits for it to finish, so it is as if Open had been called.
    void OpenInBackground(const std::string& programDirectory);
    void Close();
    // The music command strings ("open \"file\" alias Midi", "play Midi", "pause Midi",
    // "stop Midi", "seek Midi to Start", "close Midi", "status Midi mode").
    std::string Command(std::string_view command);
    void PlaySound(std::span<const uint8_t> wav);
    // The music's loudness, 0 to 1 (1 at start); at 0 the synthesiser stops and the track goes on
    // by the clock, and it sounds again where it has got to when the volume comes back.
    void SetMusicVolume(float volume);
    // The effects' loudness, 0 to 1 (1 at start); at 0 no effect plays.
    void SetEffectsVolume(float volume);
    // Both, before the device opens (the player's settings at start-up): nothing waits for it.
    void SetStartVolumes(float music, float effects);

    // The synthesiser exists (it is made when the first track opens).
    bool SynthesiserMade();
    // The last block of sound was synthesised: a track played or was still ringing out.
    bool Synthesising();

    struct Impl;

  private:
    void OpenDevice(const std::string& programDirectory);
    void WaitUntilOpen();

    std::unique_ptr<Impl> impl_;
    std::thread opening_;
};
