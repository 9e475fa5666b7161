#pragma once
// Writes 32-bit 0x00RRGGBB pixels, row after row, as a PNG file (RGB, uncompressed deflate
// blocks: simple, exact and the same bytes for the same picture).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

std::vector<uint8_t> EncodePng(std::span<const uint32_t> pixels, int width, int height);
bool WritePng(std::span<const uint32_t> pixels, int width, int height, const std::string& path);
