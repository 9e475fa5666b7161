#pragma once
// The game's icon, rendered from one SVG source at build time: PNGs for the desktop's icon theme,
// and the pixels the window carries, as a C++ include compiled into the game.
#include <filesystem>
#include <string>

namespace kvx::sheets {

// Both give an error message, empty on success.
std::string WriteIconPng(const std::filesystem::path& svg, int size, const std::filesystem::path& png);
// Writes `kWindowIconSize` and `kWindowIconPixels` (straight-alpha 0xAARRGGBB, top row first).
std::string WriteIconPixels(const std::filesystem::path& svg, int size, const std::filesystem::path& inc);

} // namespace kvx::sheets
