/*
 * Decides from SDL_VIDEODRIVER, DISPLAY and WAYLAND_DISPLAY whether the game can reach a desktop
 * display and, when it cannot, gives a reason to show. It also picks the single driver to request.
 */
#include "platform/sdl/DisplayCheck.h"

#include <cstdlib>

std::string NoDisplayReason(const DisplaySettings& settings, const char* chosenDriver) {
    // A driver named in SDL_VIDEODRIVER is never questioned.
    if (!settings.RequestedDriver.empty()) return "";
    if (settings.Display.empty() && settings.WaylandDisplay.empty())
        return "neither DISPLAY nor WAYLAND_DISPLAY is set; start the game from a desktop session";
    if (!chosenDriver) return "";
    // Started none, or fell back to something like the console's DRM device.
    const std::string_view chosen = chosenDriver;
    if (chosen == "x11" || chosen == "wayland") return "";
    // DISPLAY is named first when both are set.
    const std::string_view named = settings.Display.empty() ? settings.WaylandDisplay : settings.Display;
    return "cannot reach the display \"" + std::string(named) + "\"";
}

const char* OnlyDriverToTry(const DisplaySettings& settings) {
    const bool onlyX =
        settings.RequestedDriver.empty() && !settings.Display.empty() && settings.WaylandDisplay.empty();
    // With only DISPLAY set the answer is x11, so SDL does not go on to try Wayland.
    return onlyX ? "x11" : nullptr;
}

DisplaySettings DisplaySettingsFromEnvironment() {
    auto env = [](const char* name) -> std::string_view {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    return {env("SDL_VIDEODRIVER"), env("DISPLAY"), env("WAYLAND_DISPLAY")};
}
