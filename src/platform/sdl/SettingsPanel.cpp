/*
 * Keeps a working copy of the settings while the panel is open, and answers input from the window.
 * Handle moves the cursor over the rows, steps a value, or starts a wait for a key or pad button,
 * which KeyPressed or PadButtonPressed then end. Each call returns an Outcome, which is Changed
 * only when the copy really differs from what it was. Lines turns the copy, the cursor and any
 * message into text lines at fixed places on a 480 x 480 picture.
 */
#include "platform/sdl/SettingsPanel.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Surface.h"

namespace {

// The rows, top to bottom: the eight keys, the keys' defaults, the three pad actions, then these.
constexpr int kKeysDefault = static_cast<int>(kKeyActions);
// With eight keys and three pad actions, these are 8 for the defaults row, then pad rows 9 to 11,
// music 12, and so on up to Close at 18, for 19 rows.
constexpr int kFirstPad = kKeysDefault + 1;
constexpr int kMusic = kFirstPad + static_cast<int>(kPadActions);
constexpr int kEffects = kMusic + 1;
constexpr int kLanguage = kEffects + 1;
constexpr int kScale = kLanguage + 1;
constexpr int kFullScreen = kScale + 1;
constexpr int kWholeNumbers = kFullScreen + 1;
constexpr int kClose = kWholeNumbers + 1;
constexpr int kRows = kClose + 1;

// Where the lines go on the 480 x 480 picture.
constexpr int kTop = 34;
// Row r is drawn at y = kTop + r * kPitch; for example, row 12 (music) is at 34 + 240 = 274.
constexpr int kPitch = 20;
constexpr int kGroupX = 14;
constexpr int kCursorX = 84;
constexpr int kLabelX = 100;
constexpr int kValueX = 300;
constexpr int kRowPoints = 11;

constexpr uint32_t kPlain = RGB(220, 220, 220);
constexpr uint32_t kChosen = RGB(255, 255, 120);
constexpr uint32_t kGroup = RGB(140, 170, 255);
constexpr uint32_t kNote = RGB(255, 170, 120);

const char* PadTitle(int a) {
    constexpr const char* titles[] = {"Pad fire / decide", "Pad cancel", "Pad pause"};
    // a must be below three; callers pass a pad action index or cursor_ - kFirstPad on a pad row.
    return titles[a];
}

const char* LanguageTitle(LanguageChoice c) {
    switch (c) {
    case LanguageChoice::English:
        return "English";
    case LanguageChoice::Japanese:
        return "Japanese";
    case LanguageChoice::Desktop:
        break;
    }
    // Desktop, and any value the switch does not name, shows as "automatic".
    return "automatic";
}

} // namespace

void SettingsPanel::Open(const PlayerSettings& settings, int largestScale) {
    open_ = true;
    settings_ = settings;
    // At least 1, so Step's modulus is never zero. A saved scale too large for this desktop is
    // shown as the largest; 0 (automatic) stays 0.
    largestScale_ = std::max(1, largestScale);
    settings_.Scale = std::min(settings_.Scale, largestScale_);
    // cursor_ is not reset, so the panel reopens on the row last used.
    waiting_ = Waiting::No;
    message_.clear();
}

int SettingsPanel::RowCount() const {
    return kRows;
}

void SettingsPanel::Step(int row, int by) {
    PlayerSettings& s = settings_;
    switch (row) {
    case kMusic:
        s.MusicVolume = std::clamp(s.MusicVolume + by, 0, kLoudest);
        break;
    case kEffects:
        s.EffectsVolume = std::clamp(s.EffectsVolume + by, 0, kLoudest);
        break;
    case kLanguage:
        // The + 3 keeps the sum non-negative when stepping left; for example, 0 + 3 - 1 = 2 wraps
        // to the last of the three choices.
        s.Language = static_cast<LanguageChoice>((static_cast<int>(s.Language) + 3 + by) % 3);
        break;
    case kScale:
        // Cycles 0 (automatic) through largestScale_. With largest 3: from 0, left gives (0 + 4 -
        // 1) % 4 = 3; from 3, right gives (3 + 4 + 1) % 4 = 0.
        s.Scale = (s.Scale + largestScale_ + 1 + by) % (largestScale_ + 1);
        break;
    case kFullScreen:
        s.FullScreen = !s.FullScreen;
        break;
    case kWholeNumbers:
        s.WholeNumbersOnly = !s.WholeNumbersOnly;
        break;
    // Key, defaults and Close rows have nothing to step, so Left and Right there end as Redraw.
    default:
        break;
    }
}

SettingsPanel::Outcome SettingsPanel::Handle(Move move) {
    if (!open_) return Outcome::Nothing;
    // During a wait, moves other than Back are ignored.
    if (waiting_ != Waiting::No) {
        // Only Back leaves the wait (a key is taken by KeyPressed).
        if (move != Move::Back) return Outcome::Nothing;
        waiting_ = Waiting::No;
        message_.clear();
        return Outcome::Redraw;
    }
    // This snapshot lets a step that changes nothing, such as the volume already at kLoudest
    // stepped right, report Redraw rather than Changed.
    const PlayerSettings before = settings_;
    message_.clear();
    switch (move) {
    case Move::Up:
        // Adding RowCount() - 1 wraps Up from the top row to Close.
        cursor_ = (cursor_ + RowCount() - 1) % RowCount();
        return Outcome::Redraw;
    case Move::Down:
        cursor_ = (cursor_ + 1) % RowCount();
        return Outcome::Redraw;
    case Move::Left:
    case Move::Right:
        Step(cursor_, move == Move::Left ? -1 : 1);
        break;
    case Move::Back:
        open_ = false;
        return Outcome::Closed;
    case Move::Choose:
        // Each key row's number is its KeyAction.
        if (cursor_ < kKeysDefault) {
            waiting_ = Waiting::Key;
            message_ = "Press the new key for " + std::string(ActionTitle(static_cast<KeyAction>(cursor_))) +
                       " (Esc: keep it)";
        } else if (cursor_ == kKeysDefault) {
            const PlayerSettings defaults = DefaultSettings();
            settings_.Keys = defaults.Keys;
            settings_.PadButtons = defaults.PadButtons;
            message_ = "Keys and pad buttons are the defaults again";
        } else if (cursor_ < kMusic) {
            waiting_ = Waiting::PadButton;
            message_ =
                "Press the pad button for " + std::string(PadTitle(cursor_ - kFirstPad)) + " (Esc: keep it)";
        } else if (cursor_ == kClose) {
            open_ = false;
            return Outcome::Closed;
        } else {
            // Choose on a value row steps it forward, as Right does.
            Step(cursor_, 1);
        }
        break;
    }
    return settings_ == before ? Outcome::Redraw : Outcome::Changed;
}

SettingsPanel::Outcome SettingsPanel::KeyPressed(int scancode) {
    if (waiting_ != Waiting::Key) return Outcome::Nothing;
    waiting_ = Waiting::No;
    message_.clear();
    // Escape ends the wait with the old key kept, so it cannot be bound here.
    if (scancode == SDL_SCANCODE_ESCAPE) return Outcome::Redraw;
    const auto action = static_cast<KeyAction>(cursor_);
    // A refused key still ends the wait, and the reason is shown in its place.
    if (std::string why = WhyKeyRefused(settings_, action, scancode); !why.empty()) {
        message_ = "Not taken: " + why;
        return Outcome::Redraw;
    }
    const int before = settings_.Keys[static_cast<size_t>(action)];
    settings_.Keys[static_cast<size_t>(action)] = scancode;
    return before == scancode ? Outcome::Redraw : Outcome::Changed;
}

SettingsPanel::Outcome SettingsPanel::PadButtonPressed(int button) {
    if (waiting_ != Waiting::PadButton) return Outcome::Nothing;
    waiting_ = Waiting::No;
    message_.clear();
    const auto action = static_cast<PadAction>(cursor_ - kFirstPad);
    if (std::string why = WhyPadButtonRefused(settings_, action, button); !why.empty()) {
        message_ = "Not taken: " + why;
        return Outcome::Redraw;
    }
    uint32_t& buttons = settings_.PadButtons[static_cast<size_t>(action)];
    const uint32_t before = buttons;
    // The new binding is exactly one bit for this button; for example, button 3 gives 0x8,
    // dropping any other bits set before.
    buttons = 1u << button;
    return before == buttons ? Outcome::Redraw : Outcome::Changed;
}

std::vector<NoticeLine> SettingsPanel::Lines() const {
    std::vector<NoticeLine> lines;
    lines.push_back({"SETTINGS", 16, 6, RGB(255, 255, 255)});
    // Each row shows its group title at the left, a ">" cursor when chosen, then its label and
    // value, all in the chosen colour on the cursor row.
    auto row = [&](int r, const char* group, std::string label, std::string value) {
        const int y = kTop + r * kPitch;
        const bool chosen = r == cursor_;
        if (group) lines.push_back({group, kRowPoints, y, kGroup, kGroupX});
        if (chosen) lines.push_back({">", kRowPoints, y, kChosen, kCursorX});
        // While waiting, "..." replaces the current binding on the chosen row.
        if (chosen && waiting_ != Waiting::No) value = "...";
        lines.push_back({std::move(label), kRowPoints, y, chosen ? kChosen : kPlain, kLabelX});
        // Rows with an empty value, such as the defaults row and Close, draw no value text.
        if (!value.empty())
            lines.push_back({std::move(value), kRowPoints, y, chosen ? kChosen : kPlain, kValueX});
    };
    const PlayerSettings& s = settings_;
    for (int a = 0; a < kKeysDefault; ++a)
        row(a, a == 0 ? "Keys" : nullptr, std::string(ActionTitle(static_cast<KeyAction>(a))),
            KeyName(s.Keys[static_cast<size_t>(a)]));
    row(kKeysDefault, nullptr, "Default keys and buttons", "");
    for (int a = 0; a < static_cast<int>(kPadActions); ++a)
        row(kFirstPad + a, a == 0 ? "Pad" : nullptr, PadTitle(a),
            PadButtonsName(s.PadButtons[static_cast<size_t>(a)]));
    row(kMusic, "Sound", "Music volume", std::to_string(s.MusicVolume) + " / " + std::to_string(kLoudest));
    row(kEffects, nullptr, "Effects volume",
        std::to_string(s.EffectsVolume) + " / " + std::to_string(kLoudest));
    row(kLanguage, "Language", "Help texts", LanguageTitle(s.Language));
    row(kScale, "Window", "Scale", s.Scale == 0 ? "automatic" : std::to_string(s.Scale) + " x");
    row(kFullScreen, nullptr, "Full screen (F11)", s.FullScreen ? "yes" : "no");
    row(kWholeNumbers, nullptr, "Whole numbers only (F10)", s.WholeNumbersOnly ? "yes" : "no");
    row(kClose, nullptr, "Close (F1, Esc)", "");
    // The message goes just below the last row; with 19 rows it is at 34 + 380 + 6 = 420, above
    // the help line at 452.
    if (!message_.empty()) lines.push_back({message_, kRowPoints, kTop + kRows * kPitch + 6, kNote});
    lines.push_back({"\u2191 \u2193: choose    \u2190 \u2192: change    Enter: set    Esc, F1: close", 10,
                     452, RGB(170, 170, 170)});
    return lines;
}
