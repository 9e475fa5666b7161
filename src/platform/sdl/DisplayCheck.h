#pragma once
// With no display the game must say so and stop, not run on in a video driver nobody sees.
#include <string>
#include <string_view>

struct DisplaySettings {
    std::string_view RequestedDriver; // SDL_VIDEODRIVER: a driver chosen on purpose is trusted
    std::string_view Display;         // DISPLAY
    std::string_view WaylandDisplay;  // WAYLAND_DISPLAY
};

// Why there is no display, or empty. chosenDriver: the video driver SDL started ("" when it
// started none); null before starting one.
std::string NoDisplayReason(const DisplaySettings& settings, const char* chosenDriver);

// The one video driver worth trying, or null to let SDL go through its list: with only an X
// display named, SDL would go on to Wayland (which prints its own complaint) and the console.
const char* OnlyDriverToTry(const DisplaySettings& settings);

DisplaySettings DisplaySettingsFromEnvironment();
