// Ship selection: the pilot's face, the description panel and the rising ship, under a waving
// caption between two columns of colour. Deciding starts the game; cancelling goes back to the
// title.
#include <string_view>

#include "core/Achievements.h"
#include "core/Game.h"
#include "core/Numeric.h"
#include "platform/VirtualKeys.h"
#include "screens/MenuScreen.h"
#include "screens/Screens.h"

namespace {

constexpr int kShipCells[4][2] = {{32, 0}, {32, 64}, {128, 64}, {32, 192}};
constexpr std::string_view kCaption = "SELECT CHARACTER";

int LastShip(const Game& g) {
    return (g.UnlockFlags & UnlockA::FourthShip) ? 3 : 2;
}

// Top-left of the ship picture: it rises from the bottom edge, then rests.
int ShipY(const ShipSelectionState& s) {
    return s.ShipAnim < 50 ? 480 - 2 * s.ShipAnim : 380;
}

void CaptionLetter(Game& g, size_t i, int phase, bool draw) {
    const double y = 60 + 25 * std::sin((1 + phase + static_cast<int>(i)) * kStepPi / 36);
    g.DrawText(50 + 25 * static_cast<int>(i), static_cast<int>(RoundHalfEven(y)), draw,
               kCaption.substr(i, 1));
}

// Each letter is erased where the last frame drew it and drawn one phase step on. The phase
// steps once a frame: stepping it once per letter would erase every letter off its last place
// and smear the caption into a heap of half-erased copies.
void WaveCaption(Game& g) {
    int16_t& phase = g.ShipSelect.CaptionPhase;
    const int next = (phase + 1) % 72;
    for (size_t i = 0; i < kCaption.size(); ++i) {
        CaptionLetter(g, i, phase, false);
        CaptionLetter(g, i, next, true);
    }
    phase = static_cast<int16_t>(next);
}

// The face comes in as interleaved rows from both sides, then shows whole.
void DrawFace(Game& g) {
    const ShipSelectionState& s = g.ShipSelect;
    const int sx = 80 * s.SelectedShip;
    if (s.ShipAnim >= 40) {
        BitBlt(g.Picture1, 200, 150, 80, 80, g.PicKao, sx, 0, RasterOp::SrcCopy);
        return;
    }
    const int w = 2 * s.ShipAnim;
    for (int r = 0; r < 80; ++r) {
        const int x = (r % 2) ? 200 : 279 - w;
        BitBlt(g.Picture1, x, 150 + r, w, 1, g.PicKao, sx, r, RasterOp::SrcCopy);
    }
}

void DrawColumns(Game& g) {
    ShipSelectionState& s = g.ShipSelect;
    for (int k = 0; k < 15; ++k) {
        g.Picture1.SetFillColour(RGB(50, ((8 * (s.ColumnPhase + k)) % 200) + 50, 50));
        g.Picture1.OutlineBoxSized(0, 32 * k, 32, 32, PaletteColor(0));
        g.Picture1.OutlineBoxSized(448, 32 * k, 32, 32, PaletteColor(0));
    }
    s.ColumnPhase = static_cast<int16_t>((s.ColumnPhase + 1) % 200);
}

class ShipSelection final : public MenuScreen {
  public:
    const char* Name() const override { return "ship selection"; }

    void Open(Game& g) override {
        g.Picture1.Clear();
        g.ShipSelect = ShipSelectionState{};
        g.Picture1.SetKeepPicture(true);
        g.Picture1.SetFillColour(PaletteColor(0));
        g.Picture1.SetBackColour(PaletteColor(0));
        g.PlaySelectMusic();
    }

    void Step(Game& g) override {
        ShipSelectionState& s = g.ShipSelect;
        const bool decided = g.MenuDecide();
        if (decided || s.SelectCancelled) {
            Close(g);
            return;
        }
        WaveCaption(g);
        const int* cell = kShipCells[s.SelectedShip];
        BitBlt(g.Picture1, 240, ShipY(s), 32, 32, g.PicChr, cell[0], cell[1], RasterOp::SrcPaint);

        const int last = LastShip(g);
        if (g.MenuLeft() && s.SelectedShip > 0) Choose(g, -1);
        if (g.MenuRight() && s.SelectedShip < last) Choose(g, +1);

        g.Picture1.SetFillColour(PaletteColor(0));
        g.Picture1.OutlineBoxSized(199, 149, 82, 82, RGB(255, 255, 255));
        DrawFace(g);
        const int panelHeight = s.ShipAnim < 56 ? 2 * s.ShipAnim : 112;
        BitBlt(g.Picture1, 88, 240, 304, panelHeight, g.PicKao, 0, 160 + 112 * s.SelectedShip,
               RasterOp::SrcCopy);
        if (s.SelectedShip > 0) BitBlt(g.Picture1, 138, 174, 32, 32, g.PicChr, 0, 128, RasterOp::SrcCopy);
        if (s.SelectedShip < last) BitBlt(g.Picture1, 310, 174, 32, 32, g.PicChr, 32, 128, RasterOp::SrcCopy);
        DrawColumns(g);

        const int key = g.KeyHistory[9];
        if (g.MenuCancel() || key == Key::Escape || key == Key::Shift) {
            g.PlaySelectSound();
            g.StopMusic();
            s.SelectCancelled = true;
        }
    }

    // After the frame has been shown: the ship goes (its position from the same ShipAnim), the
    // animation moves on, and the music loops.
    void AfterWait(Game& g) override {
        ShipSelectionState& s = g.ShipSelect;
        const int* cell = kShipCells[s.SelectedShip];
        BitBlt(g.Picture1, 240, ShipY(s), 32, 32, g.PicChr, cell[0], cell[1] + 32, RasterOp::SrcAnd);
        if (s.ShipAnim < 100) s.ShipAnim += 1;
        g.LoopMusic();
    }

  private:
    static void Choose(Game& g, int step) {
        g.ShipSelect.SelectedShip = static_cast<int16_t>(g.ShipSelect.SelectedShip + step);
        g.Picture1.Clear();
        g.PlaySelectSound();
        g.ShipSelect.ShipAnim = 0;
    }

    static void Close(Game& g) {
        g.UnloadFaceSheet();
        g.StopMusic();
        g.PlayDecideSound();
        g.Player.ShipType = g.ShipSelect.SelectedShip; // a cancel keeps the highlighted ship too
        g.EndMenuLoop();
        g.Picture1.Clear();
        g.Picture1.SetKeepPicture(false);
        g.ContinueUsed = false;
        if (g.ShipSelect.SelectCancelled)
            g.RunTitleScreen();
        else
            g.StartNewGame();
    }
};

} // namespace

std::unique_ptr<Screen> MakeShipSelection() {
    return std::make_unique<ShipSelection>();
}

void Game::RunShipSelection() {
    Screens.HandOver(MakeShipSelection());
}
