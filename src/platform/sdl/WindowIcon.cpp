#include "platform/sdl/WindowIcon.h"

#include <SDL.h>

#include <cstdint>

#include "WindowIconPixels.inc"

void SetWindowIcon(SDL_Window* window) {
    static_assert(sizeof kWindowIconPixels == sizeof(uint32_t) * kWindowIconSize * kWindowIconSize);
    // SDL copies the pixels into the window's property; the surface only lends them.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(kWindowIconPixels),
                                                           kWindowIconSize, kWindowIconSize, 32,
                                                           kWindowIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
