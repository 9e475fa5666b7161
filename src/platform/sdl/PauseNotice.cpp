/*
 * Renders the pause notice once into a texture and lays it over the window's picture on each Draw.
 * NoticePixels draws each line, centred by its measured ink width and with a shadow, onto a
 * Surface filled with a key colour, then turns key pixels into the translucent band and the rest
 * into opaque pixels. Draw uploads that once per renderer and scales the 480-unit layout to the
 * picture rectangle.
 */
#include "platform/sdl/PauseNotice.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/Surface.h"
#include "platform/text/TtfText.h"

namespace {

// The band covers the middle of the play field (x 0 to 319).
constexpr int kWidth = 320;
constexpr int kHeight = 84;
constexpr int kTop = 198;
constexpr uint32_t kKey = RGB(255, 0, 255); // not drawn on: the dimmed band shows there
constexpr uint32_t kBandAlpha = 0xB0;

struct Line {
    std::string_view Text;
    int Size;
    int Y;
    uint32_t Colour;
};
constexpr Line kLines[] = {
    {"PAUSE", 26, 10, RGB(255, 255, 255)},
    {"Shift: resume      X: quit to the title", 10, 58, RGB(200, 200, 200)},
};

// Width of the text's ink, so each line can be centred.
int InkWidth(TtfText& text, const Line& line) {
    // Twice the band's width, so a line wider than the band still has all its ink measured.
    Surface scratch(kWidth * 2, kHeight);
    scratch.FillBox(0, 0, scratch.Width() - 1, scratch.Height() - 1, kKey);
    text.Draw(scratch, 0, 0, line.Size, RGB(255, 255, 255), line.Text);
    int right = -1;
    for (int y = 0; y < scratch.Height(); ++y)
        for (int x = 0; x < scratch.Width(); ++x)
            if (scratch.Row(y)[x] != kKey) right = std::max(right, x);
    return right + 1;
}

// The notice as ARGB pixels: a translucent black band, the lines with a drop shadow.
std::vector<uint32_t> NoticePixels(TtfText& text) {
    Surface art(kWidth, kHeight);
    art.FillBox(0, 0, kWidth - 1, kHeight - 1, kKey);
    for (const Line& line : kLines) {
        // Ink 200 wide gives x = (320 - 200) / 2 = 60; the ink is measured from column 0 of the
        // drawing, so any space before the first glyph counts.
        const int x = (kWidth - InkWidth(text, line)) / 2;
        // The shadow goes first, 2 pixels right and down, so the line drawn after it covers all
        // but its edge.
        text.Draw(art, x + 2, line.Y + 2, line.Size, RGB(0, 0, 0), line.Text);
        text.Draw(art, x, line.Y, line.Size, line.Colour, line.Text);
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t p = art.Row(y)[x];
            pixels[static_cast<size_t>(y) * kWidth + x] = p == kKey ? kBandAlpha << 24 : 0xFF000000u | p;
        }
    return pixels;
}

} // namespace

void PauseNotice::Draw(SDL_Renderer* renderer, TtfText& text, const SDL_Rect& picture) {
    if (!renderer) return;
    if (renderer != renderer_) Release();
    if (!texture_) {
        texture_ =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
        // renderer_ is set only once a texture exists, so a failed creation is tried again on the
        // next call.
        if (!texture_) return;
        renderer_ = renderer;
        const std::vector<uint32_t> pixels = NoticePixels(text);
        SDL_UpdateTexture(texture_, nullptr, pixels.data(), kWidth * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    // Both axes are scaled by size / 480: for a picture 960 high the band starts at 198 * 960 /
    // 480 = 396 and is 168 high.
    auto at = [](int v, int size) { return v * size / 480; };
    const SDL_Rect where{picture.x, picture.y + at(kTop, picture.h), at(kWidth, picture.w),
                         at(kHeight, picture.h)};
    SDL_SetTextureScaleMode(texture_, picture.w % 480 == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer, texture_, nullptr, &where);
}

void PauseNotice::Release() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    renderer_ = nullptr;
}
