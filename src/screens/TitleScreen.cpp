// The title: the picture revealed in waves, then GAME START, OPTION and (once unlocked) BOSS MODE.
#include <cmath>

#include "core/Achievements.h"
#include "core/Game.h"
#include "core/Numeric.h"
#include "platform/VirtualKeys.h"
#include "screens/MenuScreen.h"
#include "screens/Screens.h"

namespace {

enum : int16_t { kGameStart = 0, kOption = 1, kBossMode = 2 };
constexpr int16_t kRevealEnd = 100; // from here on the menu shows
constexpr int16_t kMenuReady = 101; // from here on decide chooses
// The key line under the menu, one of our own texts; it starts far enough left for both languages.
constexpr int kKeysX = 52;

constexpr MenuEntry kEntries[] = {
    {"GAME START", 110, 380, 60, 364},
    {"OPTION", 110, 410, 60, 394},
    {"BOSS MODE", 110, 440, 60, 424},
};

bool BossModeUnlocked(const Game& g) {
    return (g.UnlockFlags & UnlockA::ExtraStageCleared) != 0;
}

// One wave of the reveal: 120 strips of 4 rows, each a centred span of the title picture whose
// width swings with a sine running down the picture.
void RevealStrips(Game& g, int step) {
    const double a = 40 + 2 * step;
    for (int k = 0; k < 120; ++k) {
        const double s = std::sin((kStepPi / 8) * (step + k));
        long long x = RoundHalfEven(240 - a * s);
        long long w = RoundHalfEven(2 * a * s);
        if (w < 0) { // the same span, taken from its other end
            x += w;
            w = -w;
        }
        const int xi = static_cast<int>(x), wi = static_cast<int>(w);
        BitBlt(g.Picture1, xi, 4 * k, wi, 4, g.FormPicture, xi, 4 * k, RasterOp::SrcCopy);
    }
}

// The revealed picture becomes the play surface's background, so clearing the drawing shows it.
void ShowWholePicture(Game& g) {
    g.Picture1.SetBackgroundPicture(g.FormPicture);
    g.FormPicture.Resize(0, 0);
    g.Picture1.Clear();
}

class TitleScreen final : public MenuScreen {
  public:
    const char* Name() const override { return "title"; }

    void Open(Game& g) override {
        g.StopMusic();
        g.StagePhase = Phase::NoGame;
        g.StageNumber = 0;
        g.Title = TitleState{};
        if (!g.ReloadFaceSheet()) return;
        g.Picture1.ClearBackgroundPicture();
        g.Picture1.SetBackColour(PaletteColor(0));
        g.LoadSheet(g.FormPicture, "G7.kvx", true);
    }

    void Step(Game& g) override {
        TitleState& t = g.Title;
        if (g.MenuDecide() && t.RevealStep == kMenuReady) {
            Choose(g);
            return;
        }
        if (t.RevealStep < kRevealEnd) {
            RevealStrips(g, t.RevealStep);
            const bool decide = g.MenuDecide();
            if (t.RevealStep == kRevealEnd - 1 || decide) ShowWholePicture(g);
            if (decide) t.RevealStep = kRevealEnd;
        } else {
            const int last = BossModeUnlocked(g) ? kBossMode : kOption;
            DrawMenu(g, kEntries, last == kBossMode ? 7u : 3u, t.TitleCursor);
            // Not one of the title's own texts: without it nobody finds the pad switch.
            g.PrintText(kKeysX, 460, 12, PaletteColor(7), WindowText::TitleKeys);
            if (g.MenuUp() && t.TitleCursor > 0 && t.TitleCursor < last + 1) {
                t.TitleCursor -= 1;
                g.PlaySelectSound();
                g.Picture1.Clear();
            }
            if (g.MenuDown() && t.TitleCursor >= 0 && t.TitleCursor < last) {
                t.TitleCursor += 1;
                g.PlaySelectSound();
                g.Picture1.Clear();
            }
            if (g.KeyHistory[9] == Key::Shift || g.KeyHistory[9] == Key::Escape) {
                g.QuitProgram();
                return;
            }
        }
        if (g.KeyHistory[9] == Key::U) {
            g.JoystickEnabled = !g.JoystickEnabled;
            g.PlaySelectSound();
        }
        if (t.RevealStep < kMenuReady) t.RevealStep += 1;
    }

  private:
    static void Choose(Game& g) {
        const int16_t cursor = g.Title.TitleCursor;
        if (cursor != kOption) g.GameMode = cursor == kGameStart ? 0 : 1;
        g.PlayDecideSound();
        g.EndMenuLoop();
        if (cursor == kOption) {
            g.PlayDecideSound();
            g.Picture1.Clear();
            if (!LoadBackground(g, "G8.kvx")) return;
            g.RunOptionScreen();
            return;
        }
        g.Picture1.ClearBackgroundPicture();
        g.Picture1.Clear();
        g.RunShipSelection();
    }
};

} // namespace

std::unique_ptr<Screen> MakeTitleScreen() {
    return std::make_unique<TitleScreen>();
}

void Game::RunTitleScreen() {
    Screens.HandOver(MakeTitleScreen());
}
