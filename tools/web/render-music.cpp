// Renders a MIDI track to sound the way the game's desktop synthesiser plays it (the same
// SoundFont, rate and gain, rendered in the same blocks), for the web page, which has no
// synthesiser of its own:
//   render-music SOUNDFONT TRACK.mid OUT.wav OUT.end
// OUT.wav is 32-bit float stereo at 44.1 kHz, the last notes and their echo included; OUT.end holds
// the frame at which the desktop's player says the track has ended (its last event), where the
// game starts it again.
#include <fluidsynth.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

// As the desktop's audio: keep these equal to src/platform/sdl/SdlAudio.cpp.
constexpr int SampleRate = 44100;
constexpr int ChunkFrames = 512;
constexpr double SynthGain = 0.4;
constexpr int RingOutFrames = 3 * SampleRate;
constexpr long long LongestTrack = 20LL * 60 * SampleRate;
constexpr float Silence = 1.0f / 32768;

void Put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(b, 4);
}
void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    out.write(b, 2);
}

bool WriteWave(const char* path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    const auto bytes = static_cast<uint32_t>(samples.size() * sizeof(float));
    out.write("RIFF", 4);
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 3); // IEEE float
    Put16(out, 2);
    Put32(out, SampleRate);
    Put32(out, SampleRate * 2 * sizeof(float));
    Put16(out, 2 * sizeof(float));
    Put16(out, 32);
    out.write("data", 4);
    Put32(out, bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: render-music SOUNDFONT TRACK.mid OUT.wav OUT.end\n");
        return 2;
    }
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", SampleRate);
    fluid_settings_setnum(settings, "synth.gain", SynthGain);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = synth ? new_fluid_player(synth) : nullptr;
    if (!player || fluid_synth_sfload(synth, argv[1], 1) == FLUID_FAILED ||
        fluid_player_add(player, argv[2]) != FLUID_OK) {
        std::fprintf(stderr, "render-music: cannot play %s with %s\n", argv[2], argv[1]);
        return 1;
    }
    fluid_player_play(player);
    std::vector<float> samples;
    std::vector<float> block(ChunkFrames * 2);
    long long endFrame = -1;
    int quietFrames = 0;
    int totalTicks = 0;
    while (quietFrames < RingOutFrames && static_cast<long long>(samples.size() / 2) < LongestTrack) {
        std::fill(block.begin(), block.end(), 0.0f);
        fluid_synth_write_float(synth, ChunkFrames, block.data(), 0, 2, block.data(), 1, 2);
        samples.insert(samples.end(), block.begin(), block.end());
        if (totalTicks <= 0) totalTicks = fluid_player_get_total_ticks(player);
        if (endFrame < 0 && totalTicks > 0 && fluid_player_get_current_tick(player) >= totalTicks)
            endFrame = static_cast<long long>(samples.size() / 2);
        const bool sounding = endFrame < 0 || fluid_synth_get_active_voice_count(synth) > 0;
        quietFrames = sounding ? 0 : quietFrames + ChunkFrames;
    }
    // The echo's last stretch is below what 16 bits can tell from silence.
    size_t keep = samples.size();
    while (keep > static_cast<size_t>(endFrame) * 2 && std::fabs(samples[keep - 1]) < Silence) --keep;
    samples.resize(keep + (keep & 1));
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    if (endFrame < 0 || !WriteWave(argv[3], samples)) {
        std::fprintf(stderr, "render-music: %s did not play to its end\n", argv[2]);
        return 1;
    }
    std::ofstream(argv[4]) << endFrame << "\n";
    return 0;
}
