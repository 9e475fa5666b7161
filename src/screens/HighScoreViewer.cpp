// The high scores: for one ship and one mode, the five places of each difficulty slide in from
// the left under the pilot's face; left and right change the ship. Once BOSS MODE is unlocked a
// small menu first asks for the mode. Leaving puts the options' picture back.
#include <string_view>

#include "core/Achievements.h"
#include "core/Game.h"
#include "core/Numeric.h"
#include "formats/RecordImage.h"
#include "platform/VirtualKeys.h"
#include "screens/MenuScreen.h"
#include "screens/Screens.h"

namespace {

enum : int16_t { kModeMenu = 0, kTable = 1 };
enum : int16_t { kNormalMode = 0, kBossMode = 1, kExit = 2 };
constexpr int16_t kSlideEnd = 30;

constexpr MenuEntry kModeEntries[] = {
    {"NORMAL MODE", 120, 120, 60, 104},
    {"BOSS MODE", 120, 240, 60, 224},
    {"EXIT", 120, 360, 60, 344},
};
constexpr const char* kDifficultyNames[3] = {"EASY", "NORMAL", "HARD"};

bool BossModeUnlocked(const Game& g) {
    return (g.UnlockFlags & UnlockA::ExtraStageCleared) != 0;
}
int LastShip(const Game& g) {
    return (g.UnlockFlags & UnlockA::FourthShip) ? 3 : 2;
}

int Digits(long long value) {
    int n = 0;
    for (; value != 0; value /= 10) ++n;
    return n;
}

// The face and every text of the table at one step of the slide.
void Table(Game& g, int step, bool draw) {
    const HighScoreViewState& v = g.HighScoreView;
    const int ship = v.ViewCursor;
    const int y0 = -50 + 2 * step;
    BitBlt(g.Picture1, 200, y0, 80, 80, g.PicKao, 80 * ship, 80, RasterOp::SrcAnd);
    if (draw) BitBlt(g.Picture1, 200, y0, 80, 80, g.PicKao, 80 * ship, 0, RasterOp::SrcPaint);
    for (int d = 0; d < 3; ++d) {
        g.DrawText(step, 100 + 130 * d, draw, kDifficultyNames[d]);
        for (int k = 0; k < 5; ++k) {
            const int y = 100 + 130 * d + 24 * k;
            const int list = HighScoreIndex(ship, v.ViewMode, d, k);
            for (int j = 0; j < 3; ++j) {
                const char c = static_cast<char>(g.HighScoreNames[list * kNameLetters + j]);
                g.DrawText(7 * step + 24 * j, y, draw, std::string_view(&c, 1));
            }
            g.DrawText(5 * step, y, draw, static_cast<long long>(k + 1));
            const int32_t score = g.HighScores[list];
            // At the end of the slide the last digit of every score sits on x 460.
            const double x = (step / 30.0) * (460 - 24 * Digits(score));
            g.DrawText(static_cast<int>(RoundHalfEven(x)), y, draw, static_cast<long long>(score));
        }
    }
}

void Arrows(Game& g) {
    const int ship = g.HighScoreView.ViewCursor;
    if (ship > 0) {
        BitBlt(g.Picture1, 138, 24, 32, 32, g.PicChr, 0, 160, RasterOp::SrcAnd);
        BitBlt(g.Picture1, 138, 24, 32, 32, g.PicChr, 0, 128, RasterOp::SrcPaint);
    }
    if (ship < LastShip(g)) DrawMenuCursor(g, 310, 24); // the right arrow is the cursor picture
}

void StartOver(Game& g) {
    g.Picture1.Clear();
    g.HighScoreView.SlideStep = 0;
}

class HighScoreViewer final : public MenuScreen {
  public:
    const char* Name() const override { return "high scores"; }

    void Open(Game& g) override {
        HighScoreViewState& v = g.HighScoreView;
        if (BossModeUnlocked(g)) {
            v.ViewPhase = kModeMenu;
            v.ViewCursor = kNormalMode;
        } else {
            v.ViewPhase = kTable;
            v.ViewMode = 0;
            v.ViewCursor = 1; // ship 1 first
        }
        v.SlideStep = 0;
        g.Picture1.Clear();
        g.Picture1.SetKeepPicture(true);
        g.Picture1.SetFillColour(0);
        g.Picture1.SetBackColour(0);
    }

    // Back from the replays: the table slides in again.
    void Resume(Game& g) override {
        MenuScreen::Resume(g);
        g.Picture1.SetKeepPicture(true);
        g.Picture1.SetFillColour(0);
        g.Picture1.SetBackColour(0);
        g.HighScoreView.SlideStep = 0;
    }

    void Step(Game& g) override {
        HighScoreViewState& v = g.HighScoreView;
        // The first pair decides which way out was asked for, the second whether any came at all.
        const bool cancel = g.MenuCancel();
        const bool decide = g.MenuDecide();
        const bool decideAgain = g.MenuDecide();
        const bool cancelAgain = g.MenuCancel();
        const bool leave =
            v.ViewPhase == kModeMenu ? cancel || (decide && v.ViewCursor == kExit) : !BossModeUnlocked(g);
        if ((decideAgain || cancelAgain) && leave) {
            Close(g);
            return;
        }
        if (v.ViewPhase == kModeMenu)
            ModeMenu(g);
        else
            TableFrame(g);
    }

  private:
    static void ModeMenu(Game& g) {
        HighScoreViewState& v = g.HighScoreView;
        DrawMenu(g, kModeEntries, 0x7u, v.ViewCursor);
        bool moved = false;
        if (g.MenuUp() && v.ViewCursor > 0) {
            v.ViewCursor -= 1;
            moved = true;
        }
        if (g.MenuDown() && v.ViewCursor < kExit) {
            v.ViewCursor += 1;
            moved = true;
        }
        if (moved) {
            g.PlaySelectSound();
            StartOver(g);
        }
        if (g.MenuDecide() && v.ViewCursor < kExit) {
            v.ViewMode = v.ViewCursor;
            v.ViewCursor = 1;
            v.ViewPhase = kTable;
            g.PlayDecideSound();
            g.Picture1.Clear();
        }
    }

    static void TableFrame(Game& g) {
        HighScoreViewState& v = g.HighScoreView;
        if (v.SlideStep == kSlideEnd) Arrows(g);
        if (v.SlideStep < kSlideEnd) {
            Table(g, v.SlideStep, false);
            v.SlideStep += 1;
        }
        Table(g, v.SlideStep, true);
        // Not one of the viewer's own texts: without it nobody finds the replays.
        if (v.SlideStep == kSlideEnd) g.PrintText(8, 464, 9, PaletteColor(7), WindowText::ViewerReplays);

        bool moved = false;
        if (g.MenuLeft() && v.ViewCursor > 0) {
            v.ViewCursor -= 1;
            moved = true;
        }
        if (g.MenuRight() && v.ViewCursor < LastShip(g)) {
            v.ViewCursor += 1;
            moved = true;
        }
        if (moved) {
            g.PlaySelectSound();
            StartOver(g);
        }
        const bool decide = g.MenuDecide();
        const bool cancel = g.MenuCancel();
        if ((decide || cancel) && BossModeUnlocked(g)) {
            v.ViewCursor = kNormalMode;
            v.ViewPhase = kModeMenu;
            g.PlayDecideSound();
            StartOver(g);
            return;
        }
        // Not one of the viewer's own keys: the replays behind the table on screen.
        if (g.KeyHistory[9] == Key::R) {
            g.PlayDecideSound();
            g.Screens.Call(MakeReplayList(v.ViewCursor, v.ViewMode));
        }
    }

    static void Close(Game& g) {
        g.KeyHistory[9] = 0;
        // Black first: setting the colour repaints the surface, the options' picture goes on top.
        g.Picture1.SetBackColour(0);
        g.Picture1.Clear();
        if (!LoadBackground(g, "G8.kvx")) return;
        g.Picture1.SetKeepPicture(false);
        Leave(g);
    }
};

} // namespace

std::unique_ptr<Screen> MakeHighScoreViewer() {
    return std::make_unique<HighScoreViewer>();
}

void Game::RunHighScoreViewer() {
    Screens.Call(MakeHighScoreViewer());
}
