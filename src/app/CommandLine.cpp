/*
 * Turns the program's arguments into a CommandLine value, and builds the help and version texts.
 * ParseCommandLine reads the arguments left to right. Help or version returns at once, and the
 * first bad option returns a CommandLine marked Wrong with its reason, still holding whatever
 * earlier options set. When window options repeat, the last one wins.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace {

// The whole text must be one number from 1 to kLargestScale: "2x", "" and " 2" fail on the end or
// error check, and "-1" parses but fails n < 1. On failure, scale is left as it was.
bool ParseScale(std::string_view text, int& scale) {
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > kLargestScale) return false;
    scale = n;
    return true;
}

} // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
    CommandLine cl;
    // The lambda marks cl as Wrong and returns a copy of it, which the caller returns straight
    // away.
    auto wrong = [&](std::string why) {
        cl.What = CommandLine::Action::Wrong;
        cl.Wrong = std::move(why);
        return cl;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // These return as soon as they are seen, so "--help --bogus" gives Help, while "--bogus
        // --help" gives Wrong.
        if (a == "-h" || a == "--help") {
            cl.What = CommandLine::Action::Help;
            return cl;
        }
        if (a == "--version") {
            cl.What = CommandLine::Action::Version;
            return cl;
        }
        // The two flags are always set opposite, so whichever of --fullscreen and --window comes
        // last decides.
        if (a == "--fullscreen") {
            cl.Window.FullScreen = true;
            cl.Window.Windowed = false;
        } else if (a == "--window") {
            cl.Window.FullScreen = false;
            cl.Window.Windowed = true;
        } else if (a == "--scale" || a.starts_with("--scale=")) {
            std::string_view value;
            if (a == "--scale") {
                if (i + 1 == args.size()) return wrong("--scale needs a number");
                // The ++i consumes the value, so the loop does not read it as an option.
                value = args[++i];
            } else {
                // "--scale=" is 8 characters long, so "--scale=3" yields "3", and a bare
                // "--scale=" yields an empty value that ParseScale rejects.
                value = a.substr(8);
            }
            if (!ParseScale(value, cl.Window.Scale))
                return wrong("--scale needs a whole number from 1 to " + std::to_string(kLargestScale) +
                             ", not '" + std::string(value) + "'");
        } else if (a == "--settings") {
            // An empty file name is refused here, unlike for --watch.
            if (i + 1 == args.size() || args[i + 1].empty()) return wrong("--settings needs a file");
            cl.Settings = args[++i];
        } else if (a == "--watch") {
            if (i + 1 == args.size()) return wrong("--watch needs a replay file");
            // Setting Watch does not stop the loop, so the options that follow are still read.
            cl.What = CommandLine::Action::Watch;
            cl.Replay = args[++i];
        } else {
            return wrong("unknown option '" + std::string(a) + "'");
        }
    }
    return cl;
}

// The scale range in this text comes from kLargestScale, so it always matches what ParseScale
// accepts.
std::string UsageText() {
    return "Usage: korvaxion [OPTION]...\n"
           "A vertical shoot-'em-up.\n"
           "\n"
           "  --fullscreen   start in full screen\n"
           "  --window       start in a window (the default)\n"
           "  --scale N      show the picture at N times its size (1 to " +
           std::to_string(kLargestScale) +
           "), whole numbers only\n"
           "  --watch FILE   play a replay file (Esc leaves)\n"
           "  --settings FILE  keep the player's settings (keys, pad, volume, language, window)\n"
           "                 in FILE instead of ~/.config/korvaxion/settings.ini\n"
           "  -h, --help     show this help and exit\n"
           "  --version      show the version and exit\n"
           "\n"
           "Keys: arrows move, Z fires (decides in menus), X special attack (cancels in menus),\n"
           "Shift pauses, X while paused: quit to the title, Esc quits (title) or goes back,\n"
           "F1 opens the settings (keys, pad, volume, language, window), F10 scales by whole numbers\n"
           "only, F11 or Alt+Enter full screen, F12 saves a screenshot.\n";
}

std::string VersionText() {
    return std::string("korvaxion ") + KORVAXION_VERSION + "\n";
}
