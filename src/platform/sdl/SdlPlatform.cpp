#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <cstdio>

#include "platform/Surface.h"
#include "platform/VirtualKeys.h"
#include "platform/sdl/ErrorMessage.h"

namespace {

constexpr int kPictureSize = 480;

// SDL key -> Windows virtual-key code (0 when the game has no use for the key). Keys are taken
// by their place on the keyboard, not by what the layout prints on them: Z and X (fire and
// special) sit side by side on every layout.
int ToVirtualKey(const SDL_Keysym& key) {
    const SDL_Scancode k = key.scancode;
    if (k >= SDL_SCANCODE_A && k <= SDL_SCANCODE_Z) return 'A' + (k - SDL_SCANCODE_A);
    if (k >= SDL_SCANCODE_1 && k <= SDL_SCANCODE_9) return '1' + (k - SDL_SCANCODE_1);
    if (k >= SDL_SCANCODE_F1 && k <= SDL_SCANCODE_F12) return Key::F1 + (k - SDL_SCANCODE_F1);
    switch (k) {
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_KP_2:
        return Key::Numpad2;
    case SDL_SCANCODE_KP_4:
        return Key::Numpad4;
    case SDL_SCANCODE_KP_6:
        return Key::Numpad6;
    case SDL_SCANCODE_KP_8:
        return Key::Numpad8;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Return;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return Key::Shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return Key::Control;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return Key::Alt;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    default:
        return 0;
    }
}

uint32_t ToAxis(int16_t v) {
    return static_cast<uint32_t>(static_cast<int32_t>(v) + 32768);
}

} // namespace

SdlPlatform::~SdlPlatform() {
    audio_.Close();
    CloseControllers();
    pauseNotice_.Release();
    replayNotice_.Release();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool SdlPlatform::Open(const std::string& programDirectory) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "KORVAXION: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    // No pad is fine: check the result, not the error string (udev leaves a message there).
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0) OpenControllers();

    // The largest whole-number scale that fits the screen, leaving room for the desktop.
    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        while (kPictureSize * (scale + 1) <= usable.w - 40 && kPictureSize * (scale + 1) <= usable.h - 80)
            ++scale;
    window_ = SDL_CreateWindow("KORVAXION", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kPictureSize * scale, kPictureSize * scale, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        std::fprintf(stderr, "KORVAXION: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kPictureSize, kPictureSize);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        std::fprintf(stderr, "KORVAXION: cannot draw in the window: %s\n", SDL_GetError());
        return false;
    }
    SDL_RenderSetLogicalSize(renderer_, kPictureSize, kPictureSize);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kPictureSize, kPictureSize);
    if (!texture_) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);

    // The font is chosen by the game at start-up (UseFont).
    audio_.Open(programDirectory);
    return true;
}

uint32_t SdlPlatform::GetTickCount() {
    return SDL_GetTicks();
}

void SdlPlatform::Delay(uint32_t ms) {
    SDL_Delay(ms);
}

void SdlPlatform::ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlPlatform::OpenControllers() {
    CloseControllers();
    const int n = SDL_NumJoysticks();
    int next = 0;
    for (int i = 0; i < n && next < 2; ++i) {
        Pad pad;
        if (SDL_IsGameController(i)) {
            pad.controller = SDL_GameControllerOpen(i);
        } else {
            pad.joystick = SDL_JoystickOpen(i);
        }
        if (pad.controller || pad.joystick) pads_[next++] = pad;
    }
}

void SdlPlatform::CloseControllers() {
    for (Pad& pad : pads_) {
        if (pad.controller) SDL_GameControllerClose(pad.controller);
        if (pad.joystick) SDL_JoystickClose(pad.joystick);
        pad = Pad{};
    }
}

bool SdlPlatform::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_KEYDOWN: {
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            const SDL_Scancode code = e.key.keysym.scancode;
            if (code == SDL_SCANCODE_F11 || (alt && code == SDL_SCANCODE_RETURN)) {
                if (!e.key.repeat) ToggleFullScreen();
                break;
            }
            const int vk = ToVirtualKey(e.key.keysym);
            if (vk == 0) break;
            if (!e.key.repeat) keys_.Press(vk);
            // Typed keys repeat while held, as the window system's key-down events do.
            if (listener_) listener_->OnKeyDown(vk);
            break;
        }
        case SDL_KEYUP: {
            const int vk = ToVirtualKey(e.key.keysym);
            if (vk != 0) keys_.Release(vk);
            break;
        }
        case SDL_WINDOWEVENT:
            // Shown again, resized or made full screen: redraw, even while the game presents nothing.
            if ((e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) &&
                pictureShown_)
                ShowWindowPicture();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released while the window was not looking must not stay down.
                keys_.ReleaseAll();
                focusLost_ = true;
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
            OpenControllers();
            break;
        default:
            break;
        }
    }
    return !closed_;
}

int SdlPlatform::JoystickCount() {
    int n = 0;
    for (const Pad& pad : pads_) n += (pad.controller || pad.joystick) ? 1 : 0;
    return n;
}

bool SdlPlatform::ReadJoystick(int id, JoystickReading& reading) {
    if (id < 0 || id > 1) return false;
    const Pad& pad = pads_[id];
    reading = JoystickReading{};
    if (pad.controller) {
        if (!SDL_GameControllerGetAttached(pad.controller)) return false;
        reading.X = ToAxis(SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX));
        reading.Y = ToAxis(SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY));
        // The d-pad pushes the stick to its ends.
        if (SDL_GameControllerGetButton(pad.controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) reading.X = 0;
        if (SDL_GameControllerGetButton(pad.controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) reading.X = 65535;
        if (SDL_GameControllerGetButton(pad.controller, SDL_CONTROLLER_BUTTON_DPAD_UP)) reading.Y = 0;
        if (SDL_GameControllerGetButton(pad.controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) reading.Y = 65535;
        // Every face button counts: the lower and left ones fire and decide, the right and upper
        // ones are the special and cancel.
        auto down = [&](SDL_GameControllerButton b) {
            return SDL_GameControllerGetButton(pad.controller, b) != 0;
        };
        reading.Button1 = down(SDL_CONTROLLER_BUTTON_A) || down(SDL_CONTROLLER_BUTTON_X);
        reading.Button2 = down(SDL_CONTROLLER_BUTTON_B) || down(SDL_CONTROLLER_BUTTON_Y);
        return true;
    }
    if (pad.joystick) {
        if (!SDL_JoystickGetAttached(pad.joystick)) return false;
        if (SDL_JoystickNumAxes(pad.joystick) >= 2) {
            reading.X = ToAxis(SDL_JoystickGetAxis(pad.joystick, 0));
            reading.Y = ToAxis(SDL_JoystickGetAxis(pad.joystick, 1));
        }
        // A pad without a known layout: its d-pad is a hat, which also pushes the stick to its ends.
        if (SDL_JoystickNumHats(pad.joystick) > 0) {
            const Uint8 hat = SDL_JoystickGetHat(pad.joystick, 0);
            if (hat & SDL_HAT_LEFT) reading.X = 0;
            if (hat & SDL_HAT_RIGHT) reading.X = 65535;
            if (hat & SDL_HAT_UP) reading.Y = 0;
            if (hat & SDL_HAT_DOWN) reading.Y = 65535;
        }
        reading.Button1 = SDL_JoystickGetButton(pad.joystick, 0) != 0;
        reading.Button2 = SDL_JoystickGetButton(pad.joystick, 1) != 0;
        return true;
    }
    return false;
}

void SdlPlatform::SetCaption(std::string_view caption) {
    if (window_) SDL_SetWindowTitle(window_, std::string(caption).c_str());
}

void SdlPlatform::ShowError(std::string_view message) {
    ShowErrorMessage(window_, *this, text_, message, closed_);
}

void SdlPlatform::Present(const Surface& picture) {
    if (!renderer_ || picture.Width() != kPictureSize || picture.Height() != kPictureSize) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < kPictureSize; ++y) {
            auto* dst =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
            const uint32_t* src = picture.Row(y);
            for (int x = 0; x < kPictureSize; ++x) dst[x] = 0xFF000000u | src[x];
        }
        SDL_UnlockTexture(texture_);
    }
    pictureShown_ = true;
    ShowWindowPicture();
}

void SdlPlatform::ShowPauseNotice(bool shown) {
    if (shown == pauseNotice_.Shown()) return;
    if (shown)
        pauseNotice_.SetLines({{"PAUSE", 26, 10, RGB(255, 255, 255)},
                               {"Shift: resume      X: quit to the title", 10, 58, RGB(200, 200, 200)}});
    else
        pauseNotice_.SetLines({});
    // A paused game presents nothing new: show the change over the picture the window holds.
    if (pictureShown_) ShowWindowPicture();
}

void SdlPlatform::ShowReplayNotice(std::string_view text) {
    if (text == replayText_) return;
    replayText_ = text;
    const size_t newline = replayText_.find('\n');
    std::vector<NoticeLine> lines;
    if (!replayText_.empty()) lines.push_back({replayText_.substr(0, newline), 13, 3, RGB(255, 255, 160)});
    if (newline != std::string::npos)
        lines.push_back({replayText_.substr(newline + 1), 9, 24, RGB(200, 200, 200)});
    replayNotice_.SetLines(std::move(lines));
    if (pictureShown_) ShowWindowPicture();
}

void SdlPlatform::ShowWindowPicture() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    pauseNotice_.Draw(renderer_, text_);
    replayNotice_.Draw(renderer_, text_);
    SDL_RenderPresent(renderer_);
}

void SdlPlatform::DrawText(Surface& target, int x, int y, int sizePoints, uint32_t colour,
                           std::string_view utf8) {
    text_.Draw(target, x, y, sizePoints, colour, utf8);
}
