#pragma once
// Writes 32-bit 0x00RRGGBB pixels, row after row, as a compressed PNG file (8-bit RGB, exact: it
// reads back pixel for pixel; the same picture always gives the same bytes).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Empty when the picture cannot be written (no pixels, or fewer than width x height).
std::vector<uint8_t> EncodePng(std::span<const uint32_t> pixels, int width, int height);
bool WritePng(std::span<const uint32_t> pixels, int width, int height, const std::string& path);
