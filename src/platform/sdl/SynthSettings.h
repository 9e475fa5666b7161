#pragma once
// How the music is synthesised: shared by the game and bench/synth-compare.sh's measure of it.
namespace synth_settings {

// The sound device's rate: effects and the mix run at it.
constexpr int SampleRate = 44100;
// The synthesiser's own rate, brought up to the device's by SDL's resampler. The SoundFont's
// instruments hold next to nothing above 16 kHz (some 40 dB below the music), so synthesising
// at 32 kHz sounds the same and costs about a quarter less: every voice, the reverb and the
// chorus run per sample (bench/synth-compare.sh shows both).
constexpr int SynthRate = 32000;
// Loudness of the synthesiser: the game's tracks peak a few dB below full scale; where an effect
// on top would pass it, the limiter takes the peak down.
constexpr double Gain = 0.4;
// At most this many voices sound at once: the synthesiser's own default. Lower limits save little
// (4 to 9 % of its work at 96 to 48) and the boss tracks then lose voices one can hear
// (bench/synth-compare.sh -p N shows the bands and what is left of the difference).
constexpr int Polyphony = 256;

} // namespace synth_settings
