#pragma once
// The player's own settings: keys, pad buttons, loudness, the language of the window-font texts
// and the window. They belong to the window layer: the keys are mapped before the game (and its
// input recorder) sees them, so the game, its record file and its replays never depend on them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextLanguage.h"

class IniText;

// What a key can be bound to: the game's keys, each still reaching the game as its own key.
enum class KeyAction : uint8_t { Up, Down, Left, Right, Fire, Special, Pause, Leave, Count };
inline constexpr size_t kKeyActions = static_cast<size_t>(KeyAction::Count);
// What pad buttons can be bound to.
enum class PadAction : uint8_t { Fire, Cancel, Pause, Count };
inline constexpr size_t kPadActions = static_cast<size_t>(PadAction::Count);

inline constexpr int kLoudest = 10; // today's loudness

struct PlayerSettings {
    std::array<int, kKeyActions> Keys{};            // SDL scancodes
    std::array<uint32_t, kPadActions> PadButtons{}; // a bit per SDL game-controller button
    int MusicVolume = kLoudest;                     // 0 .. kLoudest
    int EffectsVolume = kLoudest;
    LanguageChoice Language = LanguageChoice::Desktop;
    int Scale = 0; // the window's whole-number scale; 0: the largest that fits
    bool FullScreen = false;
    bool WholeNumbersOnly = false;
    bool operator==(const PlayerSettings&) const = default;
};

// Today's game: Z and X, the arrows, Shift, Esc; the lower and left face buttons fire, the others
// cancel, and no button pauses.
PlayerSettings DefaultSettings();

// The names the file and the panel use.
std::string_view ActionName(KeyAction action);  // "fire"
std::string_view ActionTitle(KeyAction action); // "Fire / decide"
std::string_view PadActionName(PadAction action);
std::string KeyName(int scancode);            // SDL's name: "Space", "Left Shift", "X"
std::string PadButtonsName(uint32_t buttons); // "a, x"; "none"

// The game's own key (a Windows virtual-key code) for a key of the keyboard, by its place
// (scancode), with the bindings applied: a bound key gives its action's key; the key an action
// had before it was rebound gives nothing (arrows and keypad keep moving beside a rebound
// direction); every other key stays what it is (gameKey). 0: nothing for the game.
int MapKey(const PlayerSettings& settings, int scancode, int gameKey);

// Why key cannot be bound to action ("Space is already Pause"), or empty when it can.
std::string WhyKeyRefused(const PlayerSettings& settings, KeyAction action, int scancode);
// The same for pad buttons (one button, as pressed in the panel).
std::string WhyPadButtonRefused(const PlayerSettings& settings, PadAction action, int button);

// Settings from the file's text; a value that cannot be used is named in problems (with its line)
// and its default is used.
struct SettingsProblem {
    int Line;
    std::string Why;
};
PlayerSettings ReadSettings(const IniText& ini, std::vector<SettingsProblem>& problems);
// Writes into ini every setting whose value differs from what ini says now.
void WriteSettings(const PlayerSettings& settings, IniText& ini);

// Loudness 0 .. kLoudest as a factor on the samples (0 .. 1), by ear: each step sounds alike.
float VolumeFactor(int level);
