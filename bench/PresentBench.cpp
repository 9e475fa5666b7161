// What putting the 480 x 480 picture into a window twice its size costs the processor, the part
// that differs between the ways the window can be drawn without a graphics processor: SDL's
// software renderer (a texture upload, the clear and its stretch, as the window was drawn before)
// against our own enlargement into the window's memory. Both end in the same window surface,
// which is then sent to the display alike. The copy alone is the floor.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/sdl/PictureScaler.h"

namespace {

constexpr int kPicture = 480;

struct Window {
    explicit Window(int scale)
        : picture(static_cast<size_t>(kPicture) * kPicture),
          surface(SDL_CreateRGBSurfaceWithFormat(0, kPicture * scale, kPicture * scale, 32,
                                                 SDL_PIXELFORMAT_RGB888)) {
        // A picture that changes everywhere, as a play field with its background does.
        for (size_t i = 0; i < picture.size(); ++i)
            picture[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    }
    ~Window() { SDL_FreeSurface(surface); }
    std::vector<uint32_t> picture;
    SDL_Surface* surface;
};

void RendererStretch(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    Window w(scale);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(w.surface);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kPicture, kPicture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_Rect where{0, 0, kPicture * scale, kPicture * scale};
    for (auto _ : state) {
        SDL_UpdateTexture(texture, nullptr, w.picture.data(), kPicture * sizeof(uint32_t));
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &where);
        benchmark::ClobberMemory();
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
}

void OwnEnlargement(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    Window w(scale);
    for (auto _ : state) {
        EnlargeWhole(w.picture.data(), kPicture, kPicture, kPicture, scale, w.surface->pixels,
                     static_cast<size_t>(w.surface->pitch));
        benchmark::ClobberMemory();
    }
}

void PlainCopy(benchmark::State& state) {
    Window w(1);
    for (auto _ : state) {
        std::memcpy(w.surface->pixels, w.picture.data(), w.picture.size() * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
}

BENCHMARK(RendererStretch)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(OwnEnlargement)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainCopy)->Unit(benchmark::kMicrosecond);

} // namespace
