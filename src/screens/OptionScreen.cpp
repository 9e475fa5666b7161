// The option screen: sound, music, difficulty, the high scores, the frame time, the extra
// options (once unlocked) and the background. Leaving it packs the settings and saves the record.
#include "core/Achievements.h"
#include "core/Game.h"
#include "formats/RecordImage.h"
#include "screens/MenuScreen.h"
#include "screens/Screens.h"

namespace {

// These indices address kEntries and kHelp and double as the bit numbers of the shown mask.
// kCount, which is 8, sizes both tables.
enum : int16_t { kWave, kMidi, kDifficulty, kHiScore, kWaitControl, kOtanoshimi, kBackOff, kExit, kCount };

// Each entry holds its label, the label position and the cursor's top-left, which sits 48 left of
// and 16 above the label: 372,50 gives 324,34.
constexpr MenuEntry kEntries[kCount] = {
    {"WAVE", 372, 50, 324, 34},           {"MIDI", 372, 100, 324, 84},
    {"DIFFICULTY", 228, 150, 180, 134},   {"HI SCORE", 272, 200, 224, 184},
    {"WAIT CONTROL", 180, 250, 132, 234}, {"OTANOSHIMI", 228, 300, 180, 284},
    {"BACK OFF", 272, 350, 224, 334},     {"EXIT", 372, 400, 324, 384},
};

constexpr WindowText kHelp[kCount] = {
    WindowText::OptionWave,    WindowText::OptionMidi,        WindowText::OptionDifficulty,
    WindowText::OptionHiScore, WindowText::OptionWaitControl, WindowText::OptionOtanoshimi,
    WindowText::OptionBackOff, WindowText::OptionExit,
};
constexpr const char* kDifficultyNames[3] = {"EASY", "NORMAL", "HARD"};

bool ExtraOptionsUnlocked(const Game& g) {
    return (g.UnlockFlags & UnlockA::ExtraOptionsOpen) != 0;
}

uint32_t ShownEntries(const Game& g) {
    // 0xFF shows all eight entries. Without the unlock bit, bit 5 (OTANOSHIMI) is cleared, giving
    // 0xDF, so NextShownEntry skips that entry.
    return ExtraOptionsUnlocked(g) ? 0xFFu : 0xFFu & ~(1u << kOtanoshimi);
}

void HelpLine(Game& g, int line, WindowText text) {
    // The first help line prints at y 400 and the second at 420.
    g.PrintText(20, line == 1 ? 400 : 420, 15, PaletteColor(13), text);
}

WindowText CurrentSetting(bool on) {
    return on ? WindowText::SettingIsOn : WindowText::SettingIsOff;
}

// The help of the entry under the cursor, and its value.
void DrawHelp(Game& g, int entry) {
    HelpLine(g, 1, kHelp[entry]);
    switch (entry) {
    case kWave:
        HelpLine(g, 2, CurrentSetting(g.SoundOn));
        break;
    case kMidi:
        HelpLine(g, 2, CurrentSetting(g.MusicOn));
        break;
    case kDifficulty:
        g.DrawText(192, 440, true, kDifficultyNames[g.Difficulty % 3]);
        break;
    case kWaitControl:
        HelpLine(g, 2, WindowText::WaitKeys);
        // WaitSetting stays within 0..10, kept there by the left and right tests in Step.
        g.DrawText(350, 440, true, static_cast<long long>(g.WaitSetting));
        break;
    case kOtanoshimi:
        HelpLine(g, 2, WindowText::OtanoshimiMore);
        break;
    case kBackOff:
        // ON here means the background is switched off, matching the entry's name.
        g.DrawText(192, 440, true, g.BackgroundOff ? "ON" : "OFF");
        break;
    default:
        break;
    }
}

class OptionScreen final : public MenuScreen {
  public:
    const char* Name() const override { return "options"; }

    void Open(Game& g) override {
        g.Picture1.Clear();
        // The cursor always starts on WAVE, entry 0, which is shown in both masks.
        g.Options.OptionCursor = 0;
    }

    void Step(Game& g) override {
        int16_t& cursor = g.Options.OptionCursor;
        // Both buttons are read before the exit test, so each is asked exactly once here, whatever
        // the other returns.
        const bool cancel = g.MenuCancel();
        const bool decide = g.MenuDecide();
        // Cancel from any entry, or decide on EXIT, closes the screen, and the return skips all
        // drawing and every later pad call of this frame.
        if (cancel || (decide && cursor == kExit)) {
            Close(g);
            return;
        }
        const uint32_t shown = ShownEntries(g);
        DrawMenu(g, kEntries, shown, cursor);
        // The menu and help are drawn before the movement tests, so this frame shows the entry the
        // cursor was on when the frame began.
        DrawHelp(g, cursor);

        if (g.MenuUp()) {
            // With wrap, up from WAVE goes to EXIT, and with OTANOSHIMI hidden, up from BACK OFF
            // lands on WAIT CONTROL.
            cursor = static_cast<int16_t>(NextShownEntry(cursor, -1, kCount, shown, true));
            g.PlaySelectSound();
        }
        if (g.MenuDown()) {
            cursor = static_cast<int16_t>(NextShownEntry(cursor, +1, kCount, shown, true));
            g.PlaySelectSound();
        }
        // Up and down have already run, so a decide in the same frame acts on the entry the cursor
        // has just moved to.
        if (g.MenuDecide() && cursor == kWave) {
            g.SoundOn = !g.SoundOn;
            g.PlayDecideSound(); // after the switch: turning sound off is silent
        }
        if (g.MenuDecide() && cursor == kMidi) {
            g.MusicOn = !g.MusicOn;
            g.PlayDecideSound();
        }
        if (g.MenuDecide() && cursor == kDifficulty) {
            // The difficulty cycles EASY, NORMAL, HARD and back again: 2 becomes 0.
            g.Difficulty = static_cast<uint8_t>((g.Difficulty + 1) % 3);
            g.PlayDecideSound();
        }
        if (g.MenuDecide() && cursor == kHiScore) {
            g.PlayDecideSound();
            g.Picture1.ClearBackgroundPicture();
            g.RunHighScoreViewer(); // starts with the next frame; this one finishes first
        }
        if (cursor == kWaitControl) {
            // Right and left change the value by one, with no sound. With both held, they cancel
            // out except at an end: at 10, only left acts, giving 9.
            if (g.MenuRight() && g.WaitSetting < 10) g.WaitSetting += 1;
            if (g.MenuLeft() && g.WaitSetting > 0) g.WaitSetting -= 1;
        }
        if (g.MenuDecide() && cursor == kOtanoshimi) {
            g.PlayDecideSound();
            g.RunExtraOptionScreen();
        }
        if (g.MenuDecide() && cursor == kBackOff) {
            g.PlayDecideSound();
            g.BackgroundOff = !g.BackgroundOff;
        }
        // After any input everything is drawn afresh over the background picture.
        if (g.MenuAnyInput()) g.Picture1.Clear();
    }

  private:
    static void Close(Game& g) {
        // The settings are packed into SettingsByte before SaveRecordFile runs, so the save that
        // follows sees the new values.
        g.SettingsByte = PackSettings({g.SoundOn, g.MusicOn, g.Difficulty, g.WaitSetting});
        g.PlayDecideSound();
        g.EndMenuLoop();
        g.Picture1.Clear();
        g.SaveRecordFile();
        // The screen does not use Screens.Return: it leaves by starting the title screen.
        g.RunTitleScreen();
    }
};

} // namespace

std::unique_ptr<Screen> MakeOptionScreen() {
    return std::make_unique<OptionScreen>();
}

void Game::RunOptionScreen() {
    // HandOver, because this screen never returns to its caller, and Close moves on to the title
    // instead.
    Screens.HandOver(MakeOptionScreen());
}
