#pragma once
// Sound effects converted once, by SDL, to what the mix adds up: stereo at the mix's rate.
#include <cstdint>
#include <span>
#include <vector>

// The WAV image's samples as stereo at rate, 16-bit or float; empty when the image is not one the
// game reads or SDL cannot convert it.
std::vector<int16_t> ConvertWaveToShorts(std::span<const uint8_t> wav, int rate);
std::vector<float> ConvertWaveToFloats(std::span<const uint8_t> wav, int rate);
