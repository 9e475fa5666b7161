// Drawing and erasing the bosses. The play field is never cleared, so each pass comes twice: the
// draw after the boss has moved, and next frame, before it moves again, the erase, which repeats
// the same geometry in black (the mask where the picture went, black discs for white ones).
// Nothing is drawn at x >= 320: that is the panel.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/ExtraOptions.h"
#include "core/Game.h"
#include "core/Numeric.h"
#include "core/StageTable.h"

namespace {

constexpr uint32_t kWhite = RGB(255, 255, 255);
constexpr uint32_t kBlack = 0;

enum class Pass { Draw, Erase };

// Pieces of one boss picture: the image at (SheetX, SheetY) of the source, its mask Height lower.
class Painter {
  public:
    Painter(Game& game, const BossRecord& boss, const Surface& source, int sheetX, int sheetY, Pass pass)
        : g_(game), b_(boss), src_(source), sx_(sheetX), sy_(sheetY), draw_(pass == Pass::Draw) {}

    int Left() const { return b_.X - b_.Width / 2; }
    int Top() const { return b_.Y - b_.Height / 2; }
    bool Drawing() const { return draw_; }

    // The mask of a piece: paints the piece's shape black.
    void Mask(int dx, int dy, int w, int h, int sx, int sy) const {
        Blit(dx, dy, w, h, sx, sy + b_.Height, RasterOp::SrcAnd);
    }
    void Image(int dx, int dy, int w, int h, int sx, int sy, RasterOp op = RasterOp::SrcPaint) const {
        Blit(dx, dy, w, h, sx, sy, op);
    }
    // Drawn: mask, then image. Erased: the mask alone.
    void Sprite(int dx, int dy, int w, int h, int sx, int sy) const {
        Mask(dx, dy, w, h, sx, sy);
        if (draw_) Image(dx, dy, w, h, sx, sy);
    }
    // A piece drawn as the image alone, erased by its mask.
    void ImageOnly(int dx, int dy, int w, int h, int sx, int sy) const {
        if (draw_)
            Image(dx, dy, w, h, sx, sy);
        else
            Mask(dx, dy, w, h, sx, sy);
    }
    void Whole() const { Sprite(Left(), Top(), b_.Width, b_.Height, 0, 0); }
    // A disc in the given colour, or black when erasing.
    void Disc(int x, int y, int radius, uint32_t colour) const {
        g_.Picture1.SetPenMode(PenMode::CopyPen);
        g_.FieldDisc(x, y, radius, draw_ ? colour : kBlack);
    }

  private:
    void Blit(int dx, int dy, int w, int h, int sx, int sy, RasterOp op) const {
        w = std::min(w, 320 - dx);
        if (w <= 0 || h <= 0) return;
        BitBlt(g_.Picture1, dx, dy, w, h, src_, sx_ + sx, sy_ + sy, op);
    }

    Game& g_;
    const BossRecord& b_;
    const Surface& src_;
    int sx_, sy_;
    bool draw_;
};

// Stages 1 and 5 come in as a wave: 2-pixel rows swaying less and less.
void Wave(const Painter& p, const BossRecord& b) {
    const int c = b.Countdown;
    for (int i = 0; i < b.Height / 2; ++i) {
        const double h = 2.0 * c * SinDeg(10.0 * (i + c));
        p.Sprite(RoundToInt16(p.Left() + h), p.Top() + 2 * i, b.Width, 2, 0, 2 * i);
    }
}

// Stage 2 fades in and out as a mesh of lines that closes up, under the shining pupil.
void EyeMesh(Game& g, const Painter& p, const BossRecord& b) {
    const int c = b.Countdown;
    auto mesh = [&] {
        if (c >= 32 || c <= 0) return;
        const int w = std::min<int>(b.Width, 320 - p.Left());
        for (int i = 0; i < w / c; ++i) p.ImageOnly(p.Left() + c * i, p.Top(), 1, b.Height, c * i, 0);
        for (int i = 0; i < b.Height / c; ++i) p.ImageOnly(p.Left(), p.Top() + c * i, w, 1, 0, c * i);
    };
    if (!p.Drawing()) {
        p.Disc(b.X, b.Y + 48, 26, kBlack);
        mesh();
        return;
    }
    mesh();
    const int grey = 4 * (64 - c);
    g.Picture1.SetPenMode(PenMode::MergeNotPen);
    g.FieldDisc(b.X, b.Y + 48, 26, RGB(grey, grey, grey));
    g.Picture1.SetPenMode(PenMode::CopyPen);
}

// Stage 3 sweeps up from the bottom in 2-pixel columns, the middle one first.
void TentacleSweep(const Painter& p, const BossRecord& b) {
    const int c = b.Countdown;
    const int w = b.Width, h = b.Height;
    const float climb =
        static_cast<float>(64 - c) / 64.0f * static_cast<float>(480 + h + (((w / 2 - 1) / 2 - 1) * h) / 2);
    for (int i = 0; i < w / 2; ++i) {
        const float y = 480.0f - climb + static_cast<float>((std::abs(w / 4 - i) * h) / 2);
        p.Sprite(p.Left() + 2 * i, static_cast<int>(RoundHalfEven(y)), 2, h, 2 * i, 0);
    }
}

// Stage 4 appears inside a white flash, and changes form inside a white disc.
void DeathFlash(const Painter& p, const BossRecord& b) {
    const int c = b.Countdown;
    if (b.Timer == 0) {
        if (c >= 40) return;
        const int radius = static_cast<int>(RoundHalfEven((40 - 2 * std::abs(20 - c)) * 2.8));
        if (p.Drawing()) {
            p.Disc(b.X, b.Y, radius, kWhite);
            if (c < 20)
                p.Whole();
            else // the picture shows only inside the disc
                p.Image(p.Left(), p.Top(), b.Width, b.Height, 0, 0, RasterOp::SrcAnd);
        } else {
            if (c < 20) p.Whole();
            p.Disc(b.X, b.Y, radius, kBlack);
        }
        return;
    }
    if (c < 32) {
        p.Disc(b.X, b.Y, 4 * c, kWhite);
        p.Whole();
    } else {
        p.Disc(b.X, b.Y, 32 + 3 * (64 - c), kWhite);
    }
}

// Stage 5 before its second phase: 2-pixel columns torn apart, up and down in turn.
void RenoirTear(const Painter& p, const BossRecord& b) {
    const int c = b.Countdown;
    for (int i = 0; i < 128; ++i) {
        const int s = i % 2 == 0 ? -1 : 1;
        p.ImageOnly(b.X - 128 + 2 * i, b.Y - 128 + s * 8 * (64 - c), 2, b.Height, 2 * i, 0);
    }
}

// Stage 5 before its third phase: 1-pixel rows sheared apart, the lower ones further.
void RenoirShear(const Painter& p, const BossRecord& b) {
    const int c = b.Countdown;
    if (c <= 0) return;
    for (int i = 0; i < 256; ++i) {
        const int s = i % 2 == 0 ? -1 : 1;
        const int x = RoundToInt16(b.X - 128 + s * (i + 1) / static_cast<double>(c));
        p.ImageOnly(x, b.Y - 128 + i, b.Width, 1, 0, i);
    }
}

void StageBossEntering(Game& g, const Painter& p, const BossRecord& b) {
    switch (StageOf(g.StageNumber).Look) {
    case EntryLook::EyeMesh:
        EyeMesh(g, p, b);
        return;
    case EntryLook::TentacleSweep:
        TentacleSweep(p, b);
        return;
    case EntryLook::DeathFlash:
        DeathFlash(p, b);
        return;
    case EntryLook::TearAndShear:
        if (b.Timer == 360) {
            RenoirTear(p, b);
            return;
        }
        if (b.Timer == 1051) {
            RenoirShear(p, b);
            return;
        }
        Wave(p, b);
        return;
    case EntryLook::Whole:
        p.Whole();
        return;
    case EntryLook::Wave:
        break;
    }
    Wave(p, b);
}

// The stage boss, by the first case that applies. The erase pass takes the same case as the draw
// before it (nothing changes the record in between), but for the first death disc.
void PaintStageBoss(Game& g, Pass pass) {
    if (g.ExtraFlagsB & ExtraB::BossStealth) return;
    const BossRecord& b = g.Boss;
    const Painter p(g, b, g.PicBoss, 0, 0, pass);
    const int c = b.Countdown;
    if (!b.Active && c > 0) {
        StageBossEntering(g, p, b);
        return;
    }
    // The last 30 frames of the death: a growing white disc instead of the boss. The first,
    // smallest disc goes with the boss's mask.
    if (c > (pass == Pass::Draw ? 60 : 61)) {
        p.Disc(b.X, b.Y, 2 * (c - 60), kWhite);
        return;
    }
    if (!b.Active) return;
    if (StageOf(g.StageNumber).CoreForm.Holds(b.Timer)) { // the core form: a white ball
        p.Disc(b.X, b.Y, 32, kWhite);
        return;
    }
    p.Whole();
}

void PaintExtraBoss(Game& g, Pass pass) {
    const BossRecord& e = g.ExtraBoss;
    const int c = e.Countdown;
    if (g.StagePhase == Phase::PodEscape) {
        const Painter p(g, e, g.PicTeki, e.SheetX, e.SheetY, pass);
        if (e.Active || c <= 1) {
            p.Whole();
            return;
        }
        // Growing in from nothing. Column by column, so the square is cut at the panel.
        const int n = 32 - c / 2;
        const int left = e.X - n / 2, top = e.Y - n / 2;
        for (int i = 0; i < n && left + i < 320; ++i) {
            const int column = (2 * i + 1) * 32 / (2 * n);
            if (pass == Pass::Draw)
                StretchBlt(g.Picture1, left + i, top, 1, n, g.PicTeki, e.SheetX + column, e.SheetY, 1, 32,
                           RasterOp::SrcPaint);
            else
                StretchBlt(g.Picture1, left + i, top, 1, n, g.PicTeki, e.SheetX + column, e.SheetY + e.Height,
                           1, 32, RasterOp::SrcAnd);
        }
        return;
    }
    if (g.StagePhase != Phase::ExtraBoss || (g.ExtraFlagsB & ExtraB::BossStealth)) return;
    const Painter p(g, e, g.PicBoss, 0, 0, pass);
    if (e.Active && c > (pass == Pass::Draw ? 60 : 61))
        p.Disc(e.X, e.Y, 2 * (c - 60), kWhite);
    else
        p.Whole();
}

} // namespace

void Game::EraseBossSprite() {
    PaintStageBoss(*this, Pass::Erase);
}

void Game::DrawBossSprite() {
    PaintStageBoss(*this, Pass::Draw);
}

void Game::EraseExtraBossSprite() {
    PaintExtraBoss(*this, Pass::Erase);
}

void Game::DrawExtraBossSprite() {
    PaintExtraBoss(*this, Pass::Draw);
}
