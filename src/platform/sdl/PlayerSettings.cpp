/*
 * Maps the game's actions to keyboard scancodes and controller-button masks, turns raw keys into
 * the game's keys, and reads and writes these choices together with volumes, language and window
 * options in an INI text. ReadSettings starts from DefaultSettings, overrides each recognised
 * entry, reports each refused value as a SettingsProblem with its line, then settles clashes so no
 * two actions share a key or a button. WriteSettings reads the file again and sets only the values
 * that differ from what it yields. The kActions table ties each KeyAction to its INI name, title,
 * default scancode and game key.
 */
#include "platform/sdl/PlayerSettings.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>

#include "formats/IniText.h"
#include "formats/QuotedText.h"
#include "platform/VirtualKeys.h"
#include "platform/sdl/WindowOptions.h"

namespace {

// One action's row: the INI entry name, the title shown in messages, the default scancode and the
// game key code MapKey hands on for it.
struct ActionRow {
    KeyAction Action;
    const char* Name;
    const char* Title;
    SDL_Scancode Default;
    int GameKey;
};
// Rows must stay in KeyAction order, since Row and the settings arrays index by the action's
// value; the static_assert checks only the count.
constexpr ActionRow kActions[] = {
    {KeyAction::Up, "up", "Up", SDL_SCANCODE_UP, Key::Up},
    {KeyAction::Down, "down", "Down", SDL_SCANCODE_DOWN, Key::Down},
    {KeyAction::Left, "left", "Left", SDL_SCANCODE_LEFT, Key::Left},
    {KeyAction::Right, "right", "Right", SDL_SCANCODE_RIGHT, Key::Right},
    {KeyAction::Fire, "fire", "Fire / decide", SDL_SCANCODE_Z, Key::Z},
    {KeyAction::Special, "special", "Special / cancel", SDL_SCANCODE_X, Key::X},
    {KeyAction::Pause, "pause", "Pause", SDL_SCANCODE_LSHIFT, Key::Shift},
    {KeyAction::Leave, "leave", "Leave a menu", SDL_SCANCODE_ESCAPE, Key::Escape},
};
static_assert(std::size(kActions) == kKeyActions);

const ActionRow& Row(KeyAction a) {
    return kActions[static_cast<size_t>(a)];
}

// Indexed by PadAction value; these are the entry names of the [pad] section.
constexpr const char* kPadNames[] = {"fire", "cancel", "pause"};
static_assert(std::size(kPadNames) == kPadActions);

// Each button is one bit of a mask, so a pad action can hold any set of buttons.
constexpr uint32_t Bit(SDL_GameControllerButton b) {
    return 1u << b;
}
constexpr uint32_t kDpad = Bit(SDL_CONTROLLER_BUTTON_DPAD_UP) | Bit(SDL_CONTROLLER_BUTTON_DPAD_DOWN) |
                           Bit(SDL_CONTROLLER_BUTTON_DPAD_LEFT) | Bit(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

// Keys the window or the game's own screens use for something else.
std::string WhyKeyTaken(int scancode) {
    // An empty answer means the key is free for an action.
    switch (scancode) {
    case SDL_SCANCODE_F1:
        return "F1 opens the settings";
    case SDL_SCANCODE_F10:
        return "F10 switches whole-number scaling";
    case SDL_SCANCODE_F11:
        return "F11 switches full screen";
    case SDL_SCANCODE_F12:
        return "F12 saves a screenshot";
    case SDL_SCANCODE_U:
        return "U switches the pad on the title";
    case SDL_SCANCODE_R:
        return "R shows the replays in the high scores";
    case SDL_SCANCODE_UNKNOWN:
        return "that key has no name";
    default:
        return {};
    }
}

// Only ASCII capitals change, so names compare without regard to case.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool ParseNumber(std::string_view text, int low, int high, int& value) {
    int n = 0;
    // The whole text must be the number: from_chars takes no leading space or plus sign, so "7 "
    // fails and "07" gives 7; value is untouched on failure.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < low || n > high) return false;
    value = n;
    return true;
}

// Case is ignored; value is written only when the text is one of the six words.
bool ParseYesNo(std::string_view text, bool& value) {
    const std::string v = Lower(text);
    if (v == "yes" || v == "on" || v == "true") {
        value = true;
        return true;
    }
    if (v == "no" || v == "off" || v == "false") {
        value = false;
        return true;
    }
    return false;
}

// "a, x" or "none"; false (with why) for a name SDL does not know or a d-pad button.
bool ParsePadButtons(std::string_view text, uint32_t& buttons, std::string& why) {
    uint32_t found = 0;
    if (Lower(text) == "none") {
        buttons = 0;
        return true;
    }
    while (!text.empty()) {
        // With no comma left, find gives npos and the piece is the rest of the text; the min on
        // the next line keeps the skip within the text.
        const size_t comma = std::min(text.find(','), text.size());
        std::string_view one = text.substr(0, comma);
        text.remove_prefix(std::min(comma + 1, text.size()));
        while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
        while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
        const std::string name = Lower(one);
        const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
        if (b == SDL_CONTROLLER_BUTTON_INVALID) {
            why = "\"";
            why.append(one).append("\" is not a pad button");
            return false;
        }
        if (Bit(b) & kDpad) {
            why = "the d-pad moves";
            return false;
        }
        found |= Bit(b);
    }
    // Each piece either sets a bit or returns, so nothing found means the text was empty.
    if (found == 0) {
        why = "no button named";
        return false;
    }
    // buttons is written only on success, so a refused value leaves it as it was.
    buttons = found;
    return true;
}

// Desktop is written as "automatic", the word ReadSettings reads back as Desktop.
const char* LanguageName(LanguageChoice c) {
    switch (c) {
    case LanguageChoice::English:
        return "english";
    case LanguageChoice::Japanese:
        return "japanese";
    case LanguageChoice::Desktop:
        break;
    }
    return "automatic";
}

std::string ScaleName(int scale) {
    return scale == 0 ? "automatic" : std::to_string(scale);
}

const char* YesNo(bool b) {
    return b ? "yes" : "no";
}

} // namespace

// Pause starts with no pad button; the fire and cancel masks share no bit, so the defaults never
// clash.
PlayerSettings DefaultSettings() {
    PlayerSettings s;
    for (const ActionRow& r : kActions) s.Keys[static_cast<size_t>(r.Action)] = r.Default;
    s.PadButtons[static_cast<size_t>(PadAction::Fire)] =
        Bit(SDL_CONTROLLER_BUTTON_A) | Bit(SDL_CONTROLLER_BUTTON_X);
    s.PadButtons[static_cast<size_t>(PadAction::Cancel)] =
        Bit(SDL_CONTROLLER_BUTTON_B) | Bit(SDL_CONTROLLER_BUTTON_Y);
    s.PadButtons[static_cast<size_t>(PadAction::Pause)] = 0;
    return s;
}

std::string_view ActionName(KeyAction action) {
    return Row(action).Name;
}

std::string_view ActionTitle(KeyAction action) {
    return Row(action).Title;
}

std::string_view PadActionName(PadAction action) {
    return kPadNames[static_cast<size_t>(action)];
}

std::string KeyName(int scancode) {
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    // A scancode without a name gets an empty name from SDL, shown as "(none)".
    return name && *name ? name : "(none)";
}

std::string PadButtonsName(uint32_t buttons) {
    std::string out;
    // Buttons come out in SDL's button order, whatever order the file gave them in.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        if (!(buttons & (1u << b))) continue;
        if (!out.empty()) out += ", ";
        out += SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
    }
    return out.empty() ? "none" : out;
}

// A scancode bound to an action gives that action's game key. Otherwise the platform's key passes
// through, unless an action whose game key it is has been moved off its default: with fire moved
// from Z to Space, Space gives Key::Z and Z gives 0. Unbound arrow keys always pass through.
int MapKey(const PlayerSettings& settings, int scancode, int gameKey) {
    for (const ActionRow& r : kActions)
        if (settings.Keys[static_cast<size_t>(r.Action)] == scancode) return r.GameKey;
    const bool arrow = scancode == SDL_SCANCODE_UP || scancode == SDL_SCANCODE_DOWN ||
                       scancode == SDL_SCANCODE_LEFT || scancode == SDL_SCANCODE_RIGHT;
    for (const ActionRow& r : kActions)
        if (r.GameKey == gameKey && settings.Keys[static_cast<size_t>(r.Action)] != r.Default && !arrow)
            return 0; // the action has moved to another key
    return gameKey;
}

// An empty answer means allowed; the action's own current key is no clash.
std::string WhyKeyRefused(const PlayerSettings& settings, KeyAction action, int scancode) {
    if (std::string why = WhyKeyTaken(scancode); !why.empty()) return why;
    for (const ActionRow& r : kActions)
        if (r.Action != action && settings.Keys[static_cast<size_t>(r.Action)] == scancode)
            return KeyName(scancode) + " is already " + r.Title;
    return {};
}

std::string WhyPadButtonRefused(const PlayerSettings& settings, PadAction action, int button) {
    // Checked before any shift, so 1u << button stays defined.
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return "that button has no name";
    if (Bit(static_cast<SDL_GameControllerButton>(button)) & kDpad) return "the d-pad moves";
    for (size_t a = 0; a < kPadActions; ++a)
        if (a != static_cast<size_t>(action) && (settings.PadButtons[a] & (1u << button)))
            return PadButtonsName(1u << button) + " is already pad " + kPadNames[a];
    return {};
}

PlayerSettings ReadSettings(const IniText& ini, std::vector<SettingsProblem>& problems) {
    const PlayerSettings defaults = DefaultSettings();
    PlayerSettings s = defaults;
    // The line that set each key or pad action, 0 where the default or a fallback holds; on a
    // clash the entry from the later line gives way.
    std::array<int, kKeyActions> keyLines{};
    std::array<int, kPadActions> padLines{};
    for (const IniText::Entry& e : ini.Entries()) {
        const std::string section = Lower(e.Section), name = Lower(e.Name);
        // Each problem names the entry, why it was refused and what is used instead.
        auto bad = [&](std::string why, std::string_view used) {
            // The value is the file's: quoted through the guard every file's bytes go through.
            problems.push_back({e.Line, name + " = " + QuoteFileBytes(e.Value, 40) + ": " + why + "; " +
                                            std::string(used) + " is used"});
        };
        if (section == "keys") {
            // When an action appears more than once, the last entry visited wins.
            for (const ActionRow& r : kActions) {
                if (name != r.Name) continue;
                const size_t a = static_cast<size_t>(r.Action);
                const SDL_Scancode k = SDL_GetScancodeFromName(e.Value.c_str());
                // An unknown name is reported as such, not with WhyKeyTaken's reason for
                // SDL_SCANCODE_UNKNOWN.
                std::string why = k == SDL_SCANCODE_UNKNOWN ? "not a key name" : WhyKeyTaken(k);
                if (why.empty()) {
                    s.Keys[a] = k;
                    keyLines[a] = e.Line;
                } else {
                    bad(why, KeyName(r.Default));
                    s.Keys[a] = r.Default;
                    keyLines[a] = 0;
                }
            }
        } else if (section == "pad") {
            for (size_t a = 0; a < kPadActions; ++a) {
                if (name != kPadNames[a]) continue;
                std::string why;
                if (ParsePadButtons(e.Value, s.PadButtons[a], why)) {
                    padLines[a] = e.Line;
                } else {
                    bad(why, PadButtonsName(defaults.PadButtons[a]));
                    // A refused value leaves whatever an earlier entry set, so the default is put
                    // back explicitly.
                    s.PadButtons[a] = defaults.PadButtons[a];
                    padLines[a] = 0;
                }
            }
        } else if (section == "sound" && (name == "music" || name == "effects")) {
            int& volume = name == "music" ? s.MusicVolume : s.EffectsVolume;
            if (!ParseNumber(e.Value, 0, kLoudest, volume)) {
                bad("not a whole number from 0 to " + std::to_string(kLoudest), std::to_string(kLoudest));
                // ParseNumber leaves the volume as an earlier entry left it, so the fallback is
                // set explicitly.
                volume = kLoudest;
            }
        } else if (section == "language" && name == "texts") {
            const std::string v = Lower(e.Value);
            if (v == "automatic")
                s.Language = LanguageChoice::Desktop;
            else if (v == "english")
                s.Language = LanguageChoice::English;
            else if (v == "japanese")
                s.Language = LanguageChoice::Japanese;
            else {
                bad("not automatic, english or japanese", "automatic");
                s.Language = LanguageChoice::Desktop;
            }
        } else if (section == "window" && name == "scale") {
            if (Lower(e.Value) == "automatic") {
                s.Scale = 0;
            } else if (!ParseNumber(e.Value, 1, kLargestScale, s.Scale)) {
                bad("not automatic or a whole number from 1 to " + std::to_string(kLargestScale),
                    "automatic");
                s.Scale = 0;
            }
        } else if (section == "window" && (name == "fullscreen" || name == "whole-numbers")) {
            bool& flag = name == "fullscreen" ? s.FullScreen : s.WholeNumbersOnly;
            if (!ParseYesNo(e.Value, flag)) {
                bad("not yes or no", "no");
                flag = false;
            }
        }
        // Anything else is someone else's (a newer version's): kept, never complained about.
    }

    // Two actions on one key: the later line gives way. Should its default be taken too, the keys
    // are today's.
    for (size_t a = 0; a < kKeyActions; ++a)
        for (size_t b = 0; b < kKeyActions; ++b) {
            if (a == b || s.Keys[a] != s.Keys[b] || keyLines[a] < keyLines[b]) continue;
            const ActionRow& r = kActions[a];
            problems.push_back({keyLines[a], std::string(r.Name) + " = \"" + KeyName(s.Keys[a]) +
                                                 "\": that key is already " + kActions[b].Title + "; " +
                                                 KeyName(r.Default) + " is used"});
            s.Keys[a] = r.Default;
            keyLines[a] = 0;
        }
    for (size_t a = 0; a < kKeyActions; ++a)
        for (size_t b = a + 1; b < kKeyActions; ++b)
            if (s.Keys[a] == s.Keys[b]) {
                // The defaults are all different, so this reset happens at most once.
                problems.push_back({0, "two actions share a key: the keys are the defaults"});
                s.Keys = defaults.Keys;
            }
    for (size_t a = 0; a < kPadActions; ++a)
        for (size_t b = 0; b < kPadActions; ++b) {
            // The same rule for pad buttons: masks that share any bit clash.
            if (a == b || !(s.PadButtons[a] & s.PadButtons[b]) || padLines[a] < padLines[b]) continue;
            problems.push_back({padLines[a], std::string(kPadNames[a]) + " = \"" +
                                                 PadButtonsName(s.PadButtons[a]) +
                                                 "\": a button is already pad " + kPadNames[b] + "; " +
                                                 PadButtonsName(defaults.PadButtons[a]) + " is used"});
            s.PadButtons[a] = defaults.PadButtons[a];
            padLines[a] = 0;
        }
    for (size_t a = 0; a < kPadActions; ++a)
        for (size_t b = a + 1; b < kPadActions; ++b)
            if (s.PadButtons[a] & s.PadButtons[b]) {
                // The default masks share no bit, so this reset happens at most once.
                problems.push_back({0, "two pad actions share a button: the pad buttons are the defaults"});
                s.PadButtons = defaults.PadButtons;
            }
    std::stable_sort(problems.begin(), problems.end(),
                     [](const SettingsProblem& a, const SettingsProblem& b) { return a.Line < b.Line; });
    return s;
}

void WriteSettings(const PlayerSettings& settings, IniText& ini) {
    std::vector<SettingsProblem> ignored;
    // What the file yields now, defaults and fallbacks included; only values that differ from it
    // are Set, so a value the file already gives, even by default, writes nothing.
    const PlayerSettings now = ReadSettings(ini, ignored);
    for (const ActionRow& r : kActions) {
        const size_t a = static_cast<size_t>(r.Action);
        if (settings.Keys[a] != now.Keys[a]) ini.Set("keys", r.Name, KeyName(settings.Keys[a]));
    }
    for (size_t a = 0; a < kPadActions; ++a)
        if (settings.PadButtons[a] != now.PadButtons[a])
            ini.Set("pad", kPadNames[a], PadButtonsName(settings.PadButtons[a]));
    if (settings.MusicVolume != now.MusicVolume)
        ini.Set("sound", "music", std::to_string(settings.MusicVolume));
    if (settings.EffectsVolume != now.EffectsVolume)
        ini.Set("sound", "effects", std::to_string(settings.EffectsVolume));
    if (settings.Language != now.Language) ini.Set("language", "texts", LanguageName(settings.Language));
    if (settings.Scale != now.Scale) ini.Set("window", "scale", ScaleName(settings.Scale));
    if (settings.FullScreen != now.FullScreen) ini.Set("window", "fullscreen", YesNo(settings.FullScreen));
    if (settings.WholeNumbersOnly != now.WholeNumbersOnly)
        ini.Set("window", "whole-numbers", YesNo(settings.WholeNumbersOnly));
}

float VolumeFactor(int level) {
    // The level is clamped to 0..kLoudest and the fraction squared: a level halfway up gives 0.25.
    const float f = static_cast<float>(std::clamp(level, 0, kLoudest)) / kLoudest;
    return f * f;
}
