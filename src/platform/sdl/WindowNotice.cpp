/*
 * Draws a band of text lines over the presented picture through one SDL texture, built only when
 * it is needed. SetLines and any change of renderer discard the texture, and Draw rebuilds it. To
 * rebuild, the lines are rendered onto a Surface filled with a key colour; key pixels become the
 * translucent band and every other pixel becomes opaque. The band's position and size are given in
 * 480-pixel picture units and scaled to the rectangle the picture fills.
 */
#include "platform/sdl/WindowNotice.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Surface.h"
#include "platform/text/TtfText.h"

namespace {
constexpr uint32_t kKey = RGB(255, 0, 255); // not drawn on: the dimmed band shows there
} // namespace

void WindowNotice::SetLines(std::vector<NoticeLine> lines) {
    lines_ = std::move(lines);
    Release(); // drawn again with the new lines
}

// Width of the text's ink, so each line can be centred.
int WindowNotice::InkWidth(TtfText& text, const NoticeLine& line) const {
    // Twice the band's width, so a line wider than the band is still measured in full rather than
    // clipped.
    Surface scratch(width_ * 2, height_);
    scratch.FillBox(0, 0, scratch.Width() - 1, scratch.Height() - 1, kKey);
    text.Draw(scratch, 0, 0, line.Size, RGB(255, 255, 255), line.Text);
    int right = -1;
    for (int y = 0; y < scratch.Height(); ++y)
        for (int x = 0; x < scratch.Width(); ++x)
            if (scratch.Row(y)[x] != kKey) right = std::max(right, x);
    // A line with no ink gives 0, and the line is then placed at width_ / 2.
    return right + 1;
}

// The notice as ARGB pixels: a translucent black band, the lines with a drop shadow.
std::vector<uint32_t> WindowNotice::Pixels(TtfText& text) const {
    Surface art(width_, height_);
    art.FillBox(0, 0, width_ - 1, height_ - 1, kKey);
    for (const NoticeLine& line : lines_) {
        // Example: band 300 wide, ink 100 wide: x = 100. A negative result (ink wider than the
        // band) is held at 0.
        const int x = line.X >= 0 ? line.X : std::max(0, (width_ - InkWidth(text, line)) / 2);
        // The shadow is drawn first, 2 pixels down and right, so the line itself covers it.
        text.Draw(art, x + 2, line.Y + 2, line.Size, RGB(0, 0, 0), line.Text);
        text.Draw(art, x, line.Y, line.Size, line.Colour, line.Text);
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = art.Row(y)[x];
            // Key pixels become black at the band's alpha; drawn pixels become fully opaque. Text
            // drawn in the key colour itself would read as band.
            pixels[static_cast<size_t>(y) * width_ + x] = p == kKey ? alpha_ << 24 : 0xFF000000u | p;
        }
    return pixels;
}

void WindowNotice::Draw(SDL_Renderer* renderer, TtfText& text, const SDL_Rect& picture) {
    if (!renderer || lines_.empty()) return;
    // A texture belongs to the renderer that made it, so a new renderer frees it and a new one is
    // made.
    if (renderer != renderer_) Release();
    if (!texture_) {
        texture_ =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!texture_) return;
        renderer_ = renderer;
        const std::vector<uint32_t> pixels = Pixels(text);
        SDL_UpdateTexture(texture_, nullptr, pixels.data(), width_ * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    // Maps picture units to window pixels: with picture.w 960, left_ 40 becomes 80.
    auto at = [](int v, int size) { return v * size / 480; };
    const SDL_Rect where{picture.x + at(left_, picture.w), picture.y + at(top_, picture.h),
                         at(width_, picture.w), at(height_, picture.h)};
    // Nearest sampling at exact multiples of 480 keeps the text as crisp as the picture. Any other
    // width is filtered.
    SDL_SetTextureScaleMode(texture_, picture.w % 480 == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer, texture_, nullptr, &where);
}

void WindowNotice::Release() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    renderer_ = nullptr;
}
