#pragma once
// What the game tells the web page around it, and the gamepads the page knows.
#include <cstdint>
#include <span>
#include <string_view>

// The browser saves the bytes as a download named name.
void OfferDownload(std::string_view name, std::span<const uint8_t> bytes, std::string_view mimeType);

// A line for the page to show beside the picture (a replay's end, the game's end).
void TellPage(std::string_view what, std::string_view text);

// Pads the browser lays out in its standard way become game controllers, so their d-pad and
// every face button work as on the desktop.
void MapStandardGamepads();
