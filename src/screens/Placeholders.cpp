// Stand-ins for the screens outside play that are not built yet: a ship selection that starts a
// game, a high-score viewer that goes straight back, and end-of-game screens that pass straight on.
#include "core/Game.h"
#include "platform/VirtualKeys.h"
#include "screens/MenuScreen.h"
#include "screens/Screens.h"

namespace {

constexpr int kShipCells[4][2] = {{32, 0}, {32, 64}, {128, 64}, {32, 192}};

// Left and right choose the ship (the fourth once unlocked), decide starts the game, cancel, Esc
// or Shift go back to the title. The choice is kept in the ship type itself.
class ShipSelectionStandIn final : public MenuScreen {
  public:
    const char* Name() const override { return "ship selection"; }
    void Open(Game& g) override {
        g.Picture1.Clear();
        g.Picture1.SetBackColour(PaletteColor(0));
        g.Player.ShipType = 1;
    }
    void Step(Game& g) override {
        if (g.MenuDecide()) {
            Close(g, false);
            return;
        }
        const int last = (g.UnlockFlags & 64) ? 3 : 2;
        const int16_t before = g.Player.ShipType;
        if (g.MenuLeft() && g.Player.ShipType > 0) g.Player.ShipType -= 1;
        if (g.MenuRight() && g.Player.ShipType < last) g.Player.ShipType += 1;
        if (g.Player.ShipType != before) {
            g.PlaySelectSound();
            g.Picture1.Clear();
        }
        const int key = g.KeyHistory[9];
        if (g.MenuCancel() || key == Key::Escape || key == Key::Shift) {
            g.PlaySelectSound();
            Close(g, true);
            return;
        }
        g.DrawText(50, 60, true, "SELECT CHARACTER");
        const int* cell = kShipCells[g.Player.ShipType];
        BitBlt(g.Picture1, 224, 220, 32, 32, g.PicChr, cell[0], cell[1] + 32, RasterOp::SrcAnd);
        BitBlt(g.Picture1, 224, 220, 32, 32, g.PicChr, cell[0], cell[1], RasterOp::SrcPaint);
        if (g.Player.ShipType > 0) BitBlt(g.Picture1, 138, 220, 32, 32, g.PicChr, 0, 128, RasterOp::SrcCopy);
        if (g.Player.ShipType < last)
            BitBlt(g.Picture1, 310, 220, 32, 32, g.PicChr, 32, 128, RasterOp::SrcCopy);
    }

  private:
    static void Close(Game& g, bool cancelled) {
        g.UnloadFaceSheet();
        g.StopMusic();
        g.PlayDecideSound();
        g.EndMenuLoop();
        g.Picture1.Clear();
        g.ContinueUsed = false;
        if (cancelled)
            g.RunTitleScreen();
        else
            g.NextStage();
    }
};

// Passes straight on to whatever follows it.
class PassThrough final : public Screen {
  public:
    explicit PassThrough(const char* name, bool toTitle) : name_(name), toTitle_(toTitle) {}
    const char* Name() const override { return name_; }
    void Enter(Game& game) override {
        if (toTitle_)
            game.RunTitleScreen();
        else
            game.Screens.Return();
    }
    void Frame(Game&) override {}
    int PaceMs(const Game&) const override { return 20; }

  private:
    const char* name_;
    bool toTitle_;
};

// Goes straight back to the options, leaving their picture as the viewer would.
class HighScoreViewerStandIn final : public Screen {
  public:
    const char* Name() const override { return "high scores"; }
    void Enter(Game& g) override {
        g.KeyHistory[9] = 0;
        g.Picture1.Clear();
        if (LoadBackground(g, "G8.kvx")) g.Screens.Return();
    }
    void Frame(Game&) override {}
    int PaceMs(const Game&) const override { return 20; }
};

} // namespace

std::unique_ptr<Screen> MakeShipSelection() {
    return std::make_unique<ShipSelectionStandIn>();
}
std::unique_ptr<Screen> MakeHighScoreViewer() {
    return std::make_unique<HighScoreViewerStandIn>();
}
std::unique_ptr<Screen> MakeContinueScreen() {
    return std::make_unique<PassThrough>("continue", false);
}
std::unique_ptr<Screen> MakeGameOverScreen() {
    return std::make_unique<PassThrough>("game over", true);
}
std::unique_ptr<Screen> MakeAllClearScreen() {
    return std::make_unique<PassThrough>("all clear", false);
}
std::unique_ptr<Screen> MakeStaffRollScreen() {
    return std::make_unique<PassThrough>("staff roll", false);
}
std::unique_ptr<Screen> MakeRankingScreen() {
    return std::make_unique<PassThrough>("ranking", false);
}

void Game::RunShipSelection() {
    Screens.HandOver(MakeShipSelection());
}
void Game::RunHighScoreViewer() {
    Screens.Call(MakeHighScoreViewer());
}
void Game::RunContinueScreen() {
    // No continue yet: the game ends as if it had been refused.
    RunSequence(ScreenSequence::GameEnd);
}
void Game::RunGameOverScreen() {
    Screens.HandOver(MakeGameOverScreen());
}
void Game::RunAllClearScreen() {
    Screens.Call(MakeAllClearScreen());
}
void Game::RunStaffRoll() {
    Screens.Call(MakeStaffRollScreen());
}
void Game::RunRanking() {
    Screens.Call(MakeRankingScreen());
}
