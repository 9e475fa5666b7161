#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <glob.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/Surface.h"
#include "platform/VirtualKeys.h"
#include "platform/sdl/DisplayCheck.h"
#include "platform/sdl/ErrorMessage.h"
#include "platform/sdl/PictureScaler.h"
#include "platform/sdl/WindowIcon.h"
#include "platform/sdl/WindowLayout.h"

namespace {

constexpr int kPictureSize = 480;
// Room the window manager's frame takes around the window (borders and title bar), guessed, as it
// is only known once the window is on the screen.
constexpr int kFrameWidth = 10;
constexpr int kFrameHeight = 40;
// How long a settings file's problems show over the picture.
constexpr uint32_t kSettingsNoticeMs = 12000;

// A graphics processor the renderer could use: a render node this user may open.
bool RenderNodeAvailable() {
    glob_t found{};
    bool any = false;
    if (glob("/dev/dri/renderD*", 0, nullptr, &found) == 0)
        for (size_t i = 0; i < found.gl_pathc && !any; ++i) any = access(found.gl_pathv[i], R_OK | W_OK) == 0;
    globfree(&found);
    return any;
}

// Whether the renderer draws on a graphics processor. GL done by the processor (as under Xvfb)
// costs more than the whole game each frame; the window's own surface is cheaper there.
bool DrawsOnGraphicsProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) return false;
    if (std::strncmp(info.name, "opengl", 6) != 0) return true;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name =
        getString ? reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */)) : nullptr;
    if (!name) return true;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(name, soft)) return false;
    return true;
}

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

SdlPlatform::SdlPlatform() : clockStart_(std::chrono::steady_clock::now()) {}

SdlPlatform::~SdlPlatform() {
    if (panelChanged_) SaveSettings(); // closed with the panel open
    audio_.Close();
    CloseControllers();
    pauseNotice_.Release();
    replayNotice_.Release();
    hintNotice_.Release();
    panelNotice_.Release();
    settingsNotice_.Release();
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool SdlPlatform::Open(const std::string& programDirectory, const WindowOptions& options) {
    const DisplaySettings display = DisplaySettingsFromEnvironment();
    std::string noDisplay = NoDisplayReason(display, nullptr);
    if (const char* only = OnlyDriverToTry(display)) SDL_SetHint(SDL_HINT_VIDEODRIVER, only);
    setenv("SDL_VIDEO_X11_WMCLASS", kDesktopAppId, 0); // unless the user named one
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopAppId, 0);
    if (noDisplay.empty() && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        noDisplay = NoDisplayReason(display, "");
        if (noDisplay.empty()) noDisplay = SDL_GetError();
    }
    if (noDisplay.empty()) noDisplay = NoDisplayReason(display, SDL_GetCurrentVideoDriver());
    if (!noDisplay.empty()) {
        std::fprintf(stderr, "KORVAXION: no display: %s\n", noDisplay.c_str());
        return false;
    }
    // No pad is fine: check the result, not the error string (udev leaves a message there).
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0) OpenControllers();

    SDL_Rect usable{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &usable);
    largestScale_ = ChooseWindowScale(usable.w, usable.h, kFrameWidth, kFrameHeight);
    // The command line first, then the player's settings.
    const int scale = options.Scale > 0     ? std::min(options.Scale, kLargestScale)
                      : settings_.Scale > 0 ? std::min(settings_.Scale, largestScale_)
                                            : largestScale_;
    // A scale asked for on the command line keeps to whole numbers.
    wholeNumbersOnly_ = options.WholeNumbersOnly || options.Scale > 0 || settings_.WholeNumbersOnly;
    const bool fullScreen = options.FullScreen || (settings_.FullScreen && !options.Windowed);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow("KORVAXION", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kPictureSize * scale, kPictureSize * scale, flags);
    if (!window_) {
        std::fprintf(stderr, "KORVAXION: no display: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SetWindowIcon(window_);
    SDL_SetWindowMinimumSize(window_, kPictureSize, kPictureSize);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (!CreateRenderer()) {
        std::fprintf(stderr, "KORVAXION: cannot draw in the window: %s\n", SDL_GetError());
        return false;
    }
    // The surface's own layout (0x00RRGGBB), which is also the window surface's on X11: a plain copy.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kPictureSize,
                                 kPictureSize);
    if (!texture_) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    ShowPointerAsNeeded();

    // The font is chosen by the game at start-up (UseFont). The first picture need not wait for
    // the sound device, nor for the loudness the player chose.
    audio_.SetStartVolumes(VolumeFactor(settings_.MusicVolume), VolumeFactor(settings_.EffectsVolume));
    audio_.OpenInBackground(programDirectory);
    return true;
}

void SdlPlatform::LoadSettings(const std::string& path) {
    settingsFile_.Load(path);
    for (const std::string& message : settingsFile_.Messages())
        std::fprintf(stderr, "KORVAXION: %s\n", message.c_str());
    // The first problem, and how many more, over the top of the picture for a while.
    const std::vector<SettingsProblem>& problems = settingsFile_.Problems();
    if (!problems.empty()) {
        const SettingsProblem& first = problems.front();
        std::string where = std::filesystem::path(path).filename().string();
        if (first.Line > 0) where += " line " + std::to_string(first.Line);
        std::vector<NoticeLine> lines{{where + ":", 11, 4, RGB(255, 200, 120)},
                                      {first.Why, 9, 22, RGB(230, 230, 230)}};
        if (problems.size() > 1)
            lines.push_back({"and " + std::to_string(problems.size() - 1) + " more (see the terminal)", 10,
                             40, RGB(200, 200, 200)});
        settingsNotice_.SetLines(std::move(lines));
        settingsNoticeUntil_ = GetTickCount() + kSettingsNoticeMs;
    }
    ApplySettings(settingsFile_.Settings());
}

void SdlPlatform::ChangeSettings(const PlayerSettings& settings) {
    ApplySettings(settings);
    SaveSettings();
}

void SdlPlatform::SaveSettings() {
    panelChanged_ = false;
    if (!settingsFile_.Path().empty() && !settingsFile_.Save(settings_))
        std::fprintf(stderr, "KORVAXION: the settings could not be saved in %s\n",
                     settingsFile_.Path().c_str());
}

void SdlPlatform::ChangeSettingsByKey(const PlayerSettings& settings) {
    ChangeSettings(settings);
    if (panel_.IsOpen()) { // the panel shows what the key changed
        panel_.Follow(settings_);
        AfterPanel(SettingsPanel::Outcome::Redraw);
    }
}

void SdlPlatform::ApplySettings(const PlayerSettings& settings) {
    const PlayerSettings before = std::exchange(settings_, settings);
    language_ = ChooseTextLanguage(LocaleFromEnvironment(), settings_.Language);
    if (!window_) return; // the rest as the window opens
    if (settings_.MusicVolume != before.MusicVolume)
        audio_.SetMusicVolume(VolumeFactor(settings_.MusicVolume));
    if (settings_.EffectsVolume != before.EffectsVolume)
        audio_.SetEffectsVolume(VolumeFactor(settings_.EffectsVolume));
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (settings_.FullScreen != before.FullScreen && settings_.FullScreen != full) ToggleFullScreen();
    if (settings_.Scale != before.Scale) SizeWindow();
    if (settings_.WholeNumbersOnly != wholeNumbersOnly_) {
        wholeNumbersOnly_ = settings_.WholeNumbersOnly;
        if (pictureShown_) ShowWindowPicture();
    }
}

void SdlPlatform::SizeWindow() {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) return;
    const int scale = settings_.Scale > 0 ? std::min(settings_.Scale, largestScale_) : largestScale_;
    SDL_SetWindowSize(window_, kPictureSize * scale, kPictureSize * scale);
}

void SdlPlatform::OpenSettingsPanel() {
    panel_.Open(settings_, largestScale_);
    panelNotice_.SetLines(panel_.Lines());
    settingsNotice_.SetLines({});
    // A game in play pauses, as when the window loses the focus, and no key stays down for it.
    focusLost_ = true;
    keys_.ReleaseAll();
    if (pictureShown_) ShowWindowPicture();
}

void SdlPlatform::CloseSettingsPanel() {
    panel_.Close();
    // Saved once as the panel closes, not at every step of a held arrow.
    if (panelChanged_) SaveSettings();
    panelNotice_.SetLines({});
    if (pictureShown_) ShowWindowPicture();
}

void SdlPlatform::AfterPanel(SettingsPanel::Outcome outcome) {
    if (!panel_.IsOpen() && outcome != SettingsPanel::Outcome::Closed) return;
    switch (outcome) {
    case SettingsPanel::Outcome::Nothing:
        return;
    case SettingsPanel::Outcome::Closed:
        CloseSettingsPanel();
        return;
    case SettingsPanel::Outcome::Changed:
        ApplySettings(panel_.Settings());
        panelChanged_ = true;
        break;
    case SettingsPanel::Outcome::Redraw:
        break;
    }
    panelNotice_.SetLines(panel_.Lines());
    if (pictureShown_) ShowWindowPicture();
}

void SdlPlatform::PanelKey(const SDL_KeyboardEvent& key) {
    const SDL_Scancode k = key.keysym.scancode;
    if (panel_.WaitingForKey()) {
        if (!key.repeat) AfterPanel(panel_.KeyPressed(k));
        return;
    }
    // The arrows and keypad, Enter and Esc always; the player's own keys as well.
    auto is = [&](KeyAction a) { return settings_.Keys[static_cast<size_t>(a)] == k; };
    using Move = SettingsPanel::Move;
    std::optional<Move> move;
    if (k == SDL_SCANCODE_UP || k == SDL_SCANCODE_KP_8 || is(KeyAction::Up))
        move = Move::Up;
    else if (k == SDL_SCANCODE_DOWN || k == SDL_SCANCODE_KP_2 || is(KeyAction::Down))
        move = Move::Down;
    else if (k == SDL_SCANCODE_LEFT || k == SDL_SCANCODE_KP_4 || is(KeyAction::Left))
        move = Move::Left;
    else if (k == SDL_SCANCODE_RIGHT || k == SDL_SCANCODE_KP_6 || is(KeyAction::Right))
        move = Move::Right;
    else if (key.repeat)
        return; // only the cursor and values run on with a held key
    else if (k == SDL_SCANCODE_RETURN || k == SDL_SCANCODE_KP_ENTER || k == SDL_SCANCODE_SPACE ||
             is(KeyAction::Fire))
        move = Move::Choose;
    else if (k == SDL_SCANCODE_ESCAPE || is(KeyAction::Special) || is(KeyAction::Leave))
        move = Move::Back;
    if (move) AfterPanel(panel_.Handle(*move));
}

void SdlPlatform::PanelPadButton(int button) {
    if (panel_.WaitingForPadButton()) {
        AfterPanel(panel_.PadButtonPressed(button));
        return;
    }
    using Move = SettingsPanel::Move;
    std::optional<Move> move;
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        move = Move::Up;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        move = Move::Down;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        move = Move::Left;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        move = Move::Right;
        break;
    default:
        if (settings_.PadButtons[static_cast<size_t>(PadAction::Fire)] & (1u << button))
            move = Move::Choose;
        else if (settings_.PadButtons[static_cast<size_t>(PadAction::Cancel)] & (1u << button))
            move = Move::Back;
        break;
    }
    if (move) AfterPanel(panel_.Handle(*move));
}

bool SdlPlatform::CreateRenderer() {
    // A renderer the user asked for by name is taken as it is.
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    } else if (RenderNodeAvailable()) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (renderer_ && !DrawsOnGraphicsProcessor(renderer_)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (!renderer_) {
        // The window's own surface, sent to the display as it is (not a GL texture behind it).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) return false;
    SDL_RendererInfo info;
    softwareRenderer_ =
        SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED);
    return true;
}

uint32_t SdlPlatform::GetTickCount() {
    const auto elapsed = std::chrono::steady_clock::now() - clockStart_;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SdlPlatform::Delay(uint32_t ms) {
    SDL_Delay(ms);
}

void SdlPlatform::WaitForInput(uint32_t ms) {
#ifdef __EMSCRIPTEN__
    wakeTick_ = GetTickCount() + ms;
    wakesOnInput_ = true;
#else
    // With a pad SDL would poll it every millisecond while waiting: plain sleep then.
    if (JoystickCount() > 0)
        SDL_Delay(ms);
    else
        SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)); // the event stays queued for PumpEvents
#endif
}

void SdlPlatform::SleepUntilTick(uint32_t tick) {
#ifdef __EMSCRIPTEN__
    wakeTick_ = tick;
    wakesOnInput_ = false;
#else
    // One sleep to the very moment the tick begins (the tick clock and this sleep share the
    // monotonic clock). The kernel's timer slack only ever makes it late, by microseconds, so a
    // second sleep is needed only when a signal cut the first one short.
    for (;;) {
        const auto elapsed = std::chrono::steady_clock::now() - clockStart_;
        const long long nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
        const auto ahead = static_cast<int32_t>(tick - static_cast<uint32_t>(nowMs));
        if (ahead <= 0) return;
        const auto deadline = clockStart_ + std::chrono::milliseconds(nowMs + ahead);
        const auto ns =
            std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
        const timespec at{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        const int result = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
        if (result != 0 && result != EINTR) {
            SDL_Delay(static_cast<uint32_t>(ahead));
            return;
        }
    }
#endif
}

void SdlPlatform::ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    ShowPointerAsNeeded();
}

void SdlPlatform::HidePointer(bool hidden) {
    if (hidden == gameHidesPointer_) return;
    gameHidesPointer_ = hidden;
    ShowPointerAsNeeded();
}

void SdlPlatform::ShowPointerAsNeeded() {
    const bool full = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    const bool hide = gameHidesPointer_ || full;
    if (hide == pointerHidden_) return;
    pointerHidden_ = hide;
    SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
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
                if (!e.key.repeat) {
                    ToggleFullScreen();
                    // Remembered as the way the window opens next time.
                    PlayerSettings changed = settings_;
                    changed.FullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                    ChangeSettingsByKey(changed);
                }
                break;
            }
            if (code == SDL_SCANCODE_F12) {
                if (!e.key.repeat) screenshot_.Take(SDL_GetTicks());
                break;
            }
            if (code == SDL_SCANCODE_F10) {
                if (!e.key.repeat) {
                    PlayerSettings changed = settings_;
                    changed.WholeNumbersOnly = !wholeNumbersOnly_;
                    ChangeSettingsByKey(changed);
                }
                break;
            }
            if (code == SDL_SCANCODE_F1 && !e.key.repeat) {
                if (panel_.IsOpen())
                    CloseSettingsPanel();
                else
                    OpenSettingsPanel();
                break;
            }
            if (panel_.IsOpen()) {
                PanelKey(e.key); // nothing of it reaches the game
                break;
            }
            // The player's keys become the game's before the game (and its recorder) sees them.
            const int vk = MapKey(settings_, code, ToVirtualKey(e.key.keysym));
            if (vk == 0) break;
            if (!e.key.repeat)
                keys_.Press(vk);
            else if (keys_.Ignored(vk))
                break; // held on from the screen before: its repeats are not for this one
            // Typed keys repeat while held, as the window system's key-down events do.
            if (listener_) listener_->OnKeyDown(vk);
            break;
        }
        case SDL_KEYUP: {
            const int vk = MapKey(settings_, e.key.keysym.scancode, ToVirtualKey(e.key.keysym));
            if (vk != 0) keys_.Release(vk);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (panel_.IsOpen()) {
                if (down) PanelPadButton(e.cbutton.button);
                break;
            }
            // The pad's pause button is the pause key to the game.
            if (!(settings_.PadButtons[static_cast<size_t>(PadAction::Pause)] & (1u << e.cbutton.button)))
                break;
            if (!down) {
                keys_.Release(Key::Shift);
                break;
            }
            keys_.Press(Key::Shift);
            if (listener_) listener_->OnKeyDown(Key::Shift);
            break;
        }
        case SDL_WINDOWEVENT:
            // Shown again, resized or made full screen: redraw, even while the game presents nothing.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) painted_ = PaintedWindow{};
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
    if (settingsNotice_.Shown() && static_cast<int32_t>(GetTickCount() - settingsNoticeUntil_) >= 0) {
        settingsNotice_.SetLines({});
        if (pictureShown_) ShowWindowPicture();
    }
    ShowCaption();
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
    // While the panel is open the pad is the panel's.
    if (panel_.IsOpen()) return pad.controller || pad.joystick;
    if (pad.controller) {
        if (!SDL_GameControllerGetAttached(pad.controller)) return false;
        reading.X = ToAxis(SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX));
        reading.Y = ToAxis(SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY));
        // The d-pad pushes the stick to its ends.
        if (SDL_GameControllerGetButton(pad.controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) reading.X = 0;
        if (SDL_GameControllerGetButton(pad.controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) reading.X = 65535;
        if (SDL_GameControllerGetButton(pad.controller, SDL_CONTROLLER_BUTTON_DPAD_UP)) reading.Y = 0;
        if (SDL_GameControllerGetButton(pad.controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) reading.Y = 65535;
        // The player's buttons; by default every face button counts: the lower and left ones fire
        // and decide, the right and upper ones are the special and cancel.
        auto anyDown = [&](PadAction action) {
            const uint32_t buttons = settings_.PadButtons[static_cast<size_t>(action)];
            for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
                if ((buttons & (1u << b)) &&
                    SDL_GameControllerGetButton(pad.controller, static_cast<SDL_GameControllerButton>(b)))
                    return true;
            return false;
        };
        reading.Button1 = anyDown(PadAction::Fire);
        reading.Button2 = anyDown(PadAction::Cancel);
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
    caption_ = caption;
    screenshot_.EndNotice();
    ShowCaption();
}

void SdlPlatform::ShowCaption() {
    std::string caption = screenshot_.Caption(caption_, SDL_GetTicks());
    if (!window_ || caption == shownCaption_) return;
    SDL_SetWindowTitle(window_, caption.c_str());
    shownCaption_ = std::move(caption);
}

void SdlPlatform::ShowError(std::string_view message) {
    // The message box redraws its picture whenever the window is uncovered: every one must show.
    showingError_ = true;
    ShowErrorMessage(window_, *this, text_, message, closed_);
    showingError_ = false;
}

void SdlPlatform::Present(const Surface& picture) {
    if (!renderer_ || picture.Width() != kPictureSize || picture.Height() != kPictureSize) return;
    // Menus redraw the same picture every frame: only a picture that differs is sent on.
    bool changed = !pictureShown_ || showingError_;
    constexpr size_t kRowBytes = kPictureSize * sizeof(uint32_t);
    shown_.resize(static_cast<size_t>(kPictureSize) * kPictureSize);
    for (int y = 0; y < kPictureSize; ++y) {
        uint32_t* row = shown_.data() + static_cast<size_t>(y) * kPictureSize;
        if (std::memcmp(row, picture.Row(y), kRowBytes) == 0) continue;
        std::memcpy(row, picture.Row(y), kRowBytes);
        changed = true;
    }
    if (!changed) return; // the screenshot key already holds this picture
    screenshot_.Keep(picture);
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

void SdlPlatform::ShowKeyHint(std::string_view text) {
    if (text == hintText_) return;
    hintText_ = text;
    if (hintText_.empty())
        hintNotice_.SetLines({});
    else
        hintNotice_.SetLines({{hintText_, 11, 11, RGB(230, 230, 230)}});
    if (pictureShown_) ShowWindowPicture();
}

void SdlPlatform::ShowWindowPicture() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const PictureLayout layout = FitPicture(width, height, wholeNumbersOnly_);
    const SDL_Rect where{layout.X, layout.Y, layout.Size, layout.Size};
    if (!EnlargeIntoWindowSurface(layout)) ShowPictureThroughRenderer(layout);
    // The panel's shade covers the picture: the notices under it would show through between its lines.
    if (!panel_.IsOpen()) {
        pauseNotice_.Draw(renderer_, text_, where);
        replayNotice_.Draw(renderer_, text_, where);
        hintNotice_.Draw(renderer_, text_, where);
    }
    settingsNotice_.Draw(renderer_, text_, where);
    panelNotice_.Draw(renderer_, text_, where);
    SDL_RenderPresent(renderer_);
}

bool SdlPlatform::EnlargeIntoWindowSurface(const PictureLayout& layout) {
    // Drawn by the processor into the window's own memory, the whole-number enlargement is ours:
    // one pass of wide stores, where the renderer's stretch costs several times as much.
    if (!softwareRenderer_ || layout.Size != layout.WholeScale * kPictureSize) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->format->BytesPerPixel != 4 || surface->format->Rmask != 0xFF0000 ||
        surface->format->Gmask != 0xFF00 || surface->format->Bmask != 0xFF || layout.X < 0 || layout.Y < 0 ||
        layout.X + layout.Size > surface->w || layout.Y + layout.Size > surface->h)
        return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    // Only the picture is drawn each time: the black around it when the window or the layout changed.
    const PaintedWindow now{surface, surface->w, surface->h, layout};
    if (!(now == painted_)) SDL_FillRect(surface, nullptr, 0);
    painted_ = now;
    auto* target = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(layout.Y) * surface->pitch +
                   static_cast<size_t>(layout.X) * 4;
    EnlargeWhole(shown_.data(), kPictureSize, kPictureSize, kPictureSize, layout.WholeScale, target,
                 static_cast<size_t>(surface->pitch));
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

void SdlPlatform::ShowPictureThroughRenderer(const PictureLayout& layout) {
    painted_ = PaintedWindow{}; // the renderer clears the whole window
    SDL_UpdateTexture(texture_, nullptr, shown_.data(), kPictureSize * sizeof(uint32_t));
    const bool whole = layout.Size == layout.WholeScale * kPictureSize;
    // Square and sharp at any size: enlarged by a whole number first, so the smooth scale that
    // fits it to the window only ever blends neighbouring blocks.
    SDL_Texture* source = texture_;
    if (!whole && layout.WholeScale > 1 && EnlargedTexture(layout.WholeScale)) {
        if (softwareRenderer_) {
            void* pixels = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(enlarged_, nullptr, &pixels, &pitch) == 0) {
                EnlargeWhole(shown_.data(), kPictureSize, kPictureSize, kPictureSize, layout.WholeScale,
                             pixels, static_cast<size_t>(pitch));
                SDL_UnlockTexture(enlarged_);
                source = enlarged_;
            }
        } else {
            SDL_SetRenderTarget(renderer_, enlarged_);
            SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            source = enlarged_;
        }
    }
    SDL_SetTextureScaleMode(source, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect where{layout.X, layout.Y, layout.Size, layout.Size};
    SDL_RenderCopy(renderer_, source, nullptr, &where);
}

bool SdlPlatform::EnlargedTexture(int scale) {
    if (enlarged_ && enlargedScale_ == scale) return true;
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    // In software our own enlargement is written into it; a graphics processor draws it itself.
    enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                  softwareRenderer_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET,
                                  kPictureSize * scale, kPictureSize * scale);
    enlargedScale_ = enlarged_ ? scale : 0;
    if (enlarged_) SDL_SetTextureBlendMode(enlarged_, SDL_BLENDMODE_NONE);
    return enlarged_ != nullptr;
}

void SdlPlatform::DrawText(Surface& target, int x, int y, int sizePoints, uint32_t colour,
                           std::string_view utf8) {
    text_.Draw(target, x, y, sizePoints, colour, utf8);
}
