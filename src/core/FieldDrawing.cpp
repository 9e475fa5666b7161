// Drawing on the play field shared by every subsystem: nothing drawn here may reach the panel
// (x >= 320), and every shape can be erased by drawing it again in black.
#include <algorithm>

#include "core/Game.h"

void Game::FilledCircle(int X, int Y, int Radius, uint32_t Colour) {
    Picture1.SetFillColour(Colour);
    Picture1.Circle(X, Y, Radius, Colour);
    Picture1.SetFillColour(PaletteColor(0));
}

void Game::CoverHud(int Right, int Top, int Bottom) {
    if (Right < 320) return;
    const PenMode mode = Picture1.GetPenMode();
    Picture1.SetPenMode(PenMode::CopyPen); // plain black, whatever the shape was drawn with
    Picture1.FillBox(320, Top, Right, Bottom, PaletteColor(0));
    Picture1.SetPenMode(mode);
}

void Game::FieldSprite(const Surface& sheet, int x, int y, int w, int h, int sx, int sy, bool draw) {
    w = std::min(w, 320 - x);
    if (w <= 0 || h <= 0) return;
    BitBlt(Picture1, x, y, w, h, sheet, sx, sy + h, RasterOp::SrcAnd);
    if (draw) BitBlt(Picture1, x, y, w, h, sheet, sx, sy, RasterOp::SrcPaint);
}

void Game::FieldDisc(int x, int y, int radius, uint32_t colour) {
    if (radius < 0) return;
    FilledCircle(x, y, radius, colour);
    CoverHud(x + radius, y - radius, y + radius);
}
