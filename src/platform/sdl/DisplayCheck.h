#pragma once
// With no display the game must say so and stop, not run on in a video driver nobody sees.
#include <string>
#include <string_view>

struct DisplaySettings {
    std::string_view RequestedDriver; // SDL_VIDEODRIVER: a driver chosen on purpose is trusted
    std::string_view Display;         // DISPLAY
    std::string_view WaylandDisplay;  // WAYLAND_DISPLAY
};

// Why there is no display, or empty. chosenDriver: the video driver SDL started; null before
// starting one.
std::string NoDisplayReason(const DisplaySettings& settings, const char* chosenDriver);

DisplaySettings DisplaySettingsFromEnvironment();
