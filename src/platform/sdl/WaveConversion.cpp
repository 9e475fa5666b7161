/*
 * Turns a WAV image into interleaved stereo samples at a chosen rate, as 16-bit integers or
 * floats. Both public functions call one template. It checks the image with ReadWaveFile, lets SDL
 * decode it, and runs SDL's converter on a copy large enough to grow in place. Any failure along
 * the way gives an empty vector.
 */
#include "platform/sdl/WaveConversion.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "formats/WaveFile.h"

namespace {

template <typename Sample>
std::vector<Sample> ConvertWave(std::span<const uint8_t> wav, SDL_AudioFormat format, int rate) {
    // SDL_RWFromConstMem takes an int size, so larger images are refused before the cast.
    if (wav.empty() || wav.size() > INT32_MAX || !ReadWaveFile(wav)) return {};
    SDL_AudioSpec source{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // Passing 1 makes SDL close the memory stream itself, whether the load succeeds or fails.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &source, &buffer,
                        &length))
        return {};
    std::vector<Sample> samples;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, format, 2, rate) >= 0) {
        // SDL converts in place and the output can be larger than the input, so the copy gets
        // len_mult times the decoded length, and never less than the length itself.
        std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(work.data(), buffer, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (!cvt.needed || SDL_ConvertAudio(&cvt) == 0) {
            // When no conversion is needed, the decoded bytes are already in the target layout and
            // keep their length.
            const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
            // Whole samples only: a trailing partial sample is dropped.
            samples.resize(bytes / sizeof(Sample));
            std::memcpy(samples.data(), work.data(), samples.size() * sizeof(Sample));
        }
    }
    // Reached on every path after a successful load, so the decoded buffer is freed even when
    // conversion fails.
    SDL_FreeWAV(buffer);
    return samples;
}

} // namespace

std::vector<int16_t> ConvertWaveToShorts(std::span<const uint8_t> wav, int rate) {
    return ConvertWave<int16_t>(wav, AUDIO_S16SYS, rate);
}

std::vector<float> ConvertWaveToFloats(std::span<const uint8_t> wav, int rate) {
    return ConvertWave<float>(wav, AUDIO_F32SYS, rate);
}
