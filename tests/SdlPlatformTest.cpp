// The real window backend on SDL's dummy video driver, fed with the events a window system sends.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "TempFolder.h"
#include "platform/Surface.h"
#include "platform/SurfacePng.h"
#include "platform/VirtualKeys.h"
#include "platform/sdl/SdlPlatform.h"

namespace fs = std::filesystem;

namespace {

struct KeyDowns : KeyDownListener {
    void OnKeyDown(int virtualKey) override { Codes.push_back(virtualKey); }
    std::vector<int> Codes;
};

class SdlWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(platform_.Open(KORVAXION_GAME_DIR));
        platform_.SetKeyDownListener(&keyDowns_);
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    static void PushKey(Uint32 type, SDL_Scancode where, SDL_Keycode printed) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = where;
        e.key.keysym.sym = printed;
        SDL_PushEvent(&e);
    }
    static void PushWindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    SdlPlatform platform_;
    KeyDowns keyDowns_;
};

} // namespace

TEST_F(SdlWindow, KeysCountByTheirPlaceWhateverTheLayoutPrintsOnThem) {
    struct Case {
        SDL_Scancode Where;
        SDL_Keycode Printed;
        int VirtualKey;
    };
    const Case cases[] = {
        {SDL_SCANCODE_Z, SDLK_y, Key::Z}, // German: the key left of X prints Y
        {SDL_SCANCODE_Y, SDLK_z, 'Y'},    // and the Z sits up between T and U
        {SDL_SCANCODE_W, SDLK_z, 'W'},    // French: Z where W is
        {SDL_SCANCODE_Q, SDLK_a, 'Q'},    // and A where Q is
        {SDL_SCANCODE_X, SDLK_x, Key::X},
        {SDL_SCANCODE_U, SDLK_u, Key::U},
        {SDL_SCANCODE_1, SDLK_AMPERSAND, '1'}, // French digits need Shift
        {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, Key::Shift},
        {SDL_SCANCODE_KP_4, SDLK_KP_4, Key::Numpad4},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, Key::Left},
    };
    for (const Case& c : cases) {
        keyDowns_.Codes.clear();
        PushKey(SDL_KEYDOWN, c.Where, c.Printed);
        ASSERT_TRUE(platform_.PumpEvents());
        EXPECT_EQ(keyDowns_.Codes, std::vector<int>{c.VirtualKey}) << SDL_GetScancodeName(c.Where);
        EXPECT_NE(platform_.GetAsyncKeyState(c.VirtualKey) & 0x8000, 0) << SDL_GetScancodeName(c.Where);
        PushKey(SDL_KEYUP, c.Where, c.Printed);
        platform_.PumpEvents();
        EXPECT_EQ(platform_.GetAsyncKeyState(c.VirtualKey), 0) << SDL_GetScancodeName(c.Where);
    }
}

// A key held when a new screen opens is set aside: it reads as up and its repeats are not passed
// on, until it is let go and pressed again.
TEST_F(SdlWindow, AKeySetAsideIgnoresItsRepeatsUntilPressedAgain) {
    auto push = [](Uint32 type, bool repeat) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = SDL_SCANCODE_Z;
        e.key.keysym.sym = SDLK_z;
        SDL_PushEvent(&e);
    };
    push(SDL_KEYDOWN, false);
    push(SDL_KEYDOWN, true);
    platform_.PumpEvents();
    EXPECT_EQ(keyDowns_.Codes, (std::vector<int>{Key::Z, Key::Z})) << "held keys repeat";
    platform_.IgnoreHeldKeys();
    keyDowns_.Codes.clear();
    push(SDL_KEYDOWN, true);
    platform_.PumpEvents();
    EXPECT_TRUE(keyDowns_.Codes.empty());
    EXPECT_EQ(platform_.GetAsyncKeyState(Key::Z), 0);
    push(SDL_KEYUP, false);
    push(SDL_KEYDOWN, false);
    push(SDL_KEYDOWN, true);
    platform_.PumpEvents();
    EXPECT_EQ(keyDowns_.Codes, (std::vector<int>{Key::Z, Key::Z}));
    EXPECT_EQ(static_cast<uint16_t>(platform_.GetAsyncKeyState(Key::Z)), 0x8001u);
}

TEST_F(SdlWindow, LosingTheFocusIsToldOnceAndLetsGoOfHeldKeys) {
    EXPECT_FALSE(platform_.FocusLostSinceLastQuery());
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    platform_.PumpEvents();
    EXPECT_TRUE(platform_.FocusLostSinceLastQuery());
    EXPECT_FALSE(platform_.FocusLostSinceLastQuery());
    EXPECT_EQ(platform_.GetAsyncKeyState(Key::Left) & 0x8000, 0);
}

TEST_F(SdlWindow, ThePauseNoticeDimsTheFieldInTheWindowOnly) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    ASSERT_NE(renderer, nullptr);
    auto shown = [&](int x, int y) {
        uint32_t pixel = 0;
        const SDL_Rect at{x, y, 1, 1};
        SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        return pixel & 0xFFFFFFu;
    };
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const int band = h / 2, field = w / 16, panel = w * 15 / 16; // in the band; on the panel

    Surface picture(480, 480);
    picture.FillBox(0, 0, 479, 479, RGB(255, 255, 255));
    platform_.Present(picture);
    EXPECT_EQ(shown(field, band), 0xFFFFFFu);

    platform_.ShowPauseNotice(true); // shown at once, with nothing new presented
    EXPECT_LT(shown(field, band) & 0xFF, 0x80u) << "the field is dimmed";
    EXPECT_EQ(shown(panel, band), 0xFFFFFFu) << "the panel is not";
    EXPECT_EQ(picture.Pixel(field, 240), RGB(255, 255, 255));
    platform_.Present(picture);
    EXPECT_LT(shown(field, band) & 0xFF, 0x80u) << "and stays over every picture presented";

    platform_.ShowPauseNotice(false);
    EXPECT_EQ(shown(field, band), 0xFFFFFFu);

    // The key hints dim a band along the bottom the same way.
    const int bottom = h * 470 / 480;
    platform_.ShowKeyHint("Z: continue");
    EXPECT_LT(shown(field, bottom) & 0xFF, 0x80u);
    EXPECT_EQ(shown(field, band), 0xFFFFFFu);
    EXPECT_EQ(picture.Pixel(field, 470), RGB(255, 255, 255));
    platform_.ShowKeyHint("");
    EXPECT_EQ(shown(field, bottom), 0xFFFFFFu);
}

// Pads plugged in while the game runs, as SDL's virtual joysticks: one with a known layout (its
// d-pad and face buttons by name) and one without (its d-pad a hat).
TEST_F(SdlWindow, PadDpadsAndFaceButtonsDriveTheStickAndTheTwoButtons) {
    // The dummy window never has the focus, and SDL ignores pads for a window without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    for (SDL_JoystickType type : {SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_JOYSTICK_TYPE_UNKNOWN}) {
        const bool named = type == SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        const int device = SDL_JoystickAttachVirtual(type, 6, SDL_CONTROLLER_BUTTON_MAX, 1);
        ASSERT_GE(device, 0) << SDL_GetError();
        SDL_Joystick* pad = SDL_JoystickOpen(device);
        ASSERT_NE(pad, nullptr);
        platform_.PumpEvents(); // the platform sees the pad arrive and opens it
        ASSERT_EQ(platform_.JoystickCount(), 1);
        EXPECT_EQ(SDL_IsGameController(device) == SDL_TRUE, named);

        auto read = [&] {
            SDL_JoystickUpdate();
            JoystickReading r;
            EXPECT_TRUE(platform_.ReadJoystick(0, r));
            return r;
        };
        EXPECT_EQ(read().Y, 32768u) << "centred";
        if (named) {
            SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
            SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, 1);
        } else {
            SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_DOWN);
            SDL_JoystickSetVirtualButton(pad, 0, 1);
        }
        JoystickReading r = read();
        EXPECT_EQ(r.Y, 65535u) << named;
        EXPECT_TRUE(r.Button1) << named;
        EXPECT_FALSE(r.Button2) << named;
        if (named) {
            SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_Y, 1);
            EXPECT_TRUE(read().Button2);
        }
        SDL_JoystickClose(pad);
        SDL_JoystickDetachVirtual(device);
        platform_.PumpEvents();
    }
}

TEST_F(SdlWindow, F12SavesThePictureShownInTheUsersPicturesFolder) {
    TempFolder temp;
    fs::create_directories(temp / "config");
    fs::create_directories(temp / "home/Shots");
    std::ofstream(temp / "config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Shots\"\n";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", (temp / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
    Surface picture(480, 480);
    picture.FillBox(10, 20, 300, 400, RGB(200, 30, 90));
    platform_.Present(picture);
    keyDowns_.Codes.clear();
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_F12, SDLK_F12);
    PushKey(SDL_KEYUP, SDL_SCANCODE_F12, SDLK_F12);
    platform_.PumpEvents();
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");

    std::vector<fs::path> saved(fs::directory_iterator(temp / "home/Shots"), fs::directory_iterator());
    ASSERT_EQ(saved.size(), 1u);
    std::ifstream in(saved[0], std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, EncodePng(picture));
    EXPECT_TRUE(keyDowns_.Codes.empty()); // the key is the window's, not the game's
    // The window's caption names the file.
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 100 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(std::string(SDL_GetWindowTitle(window)),
              "KORVAXION - screenshot " + saved[0].filename().string() + " saved in ~/Shots");
}

// The picture reaches the window at every size: enlarged by a whole number with black around it,
// smoothly scaled to an odd size, and whole again after that (the black painted anew).
TEST_F(SdlWindow, ThePictureFillsTheWindowSquareAtWholeAndOddSizes) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    ASSERT_NE(renderer, nullptr);
    auto shown = [&](int x, int y) {
        uint32_t pixel = 0;
        const SDL_Rect at{x, y, 1, 1};
        SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        return pixel & 0xFFFFFFu;
    };
    // Four quarters of their own colour, and one pixel apart at the top left.
    Surface picture(480, 480);
    picture.FillBox(0, 0, 239, 239, RGB(255, 0, 0));
    picture.FillBox(240, 0, 479, 239, RGB(0, 255, 0));
    picture.FillBox(0, 240, 239, 479, RGB(0, 0, 255));
    picture.FillBox(240, 240, 479, 479, RGB(255, 255, 0));
    picture.FillBox(0, 0, 0, 0, RGB(255, 255, 255));
    platform_.Present(picture);

    struct Case {
        int W, H;
        int X, Y, Size; // where the picture goes
    };
    const Case cases[] = {
        {1100, 960, 70, 0, 960},   // 2x, black left and right
        {1000, 1000, 0, 0, 1000},  // odd: 2x, then smoothly to 1000
        {1500, 1440, 30, 0, 1440}, // 3x
        {960, 1200, 0, 120, 960},  // 2x, black above and below
        {480, 480, 0, 0, 480},
    };
    for (const Case& c : cases) {
        SDL_SetWindowSize(window, c.W, c.H);
        platform_.PumpEvents(); // the window is told it changed, and redraws
        const int q = c.Size / 4, block = c.Size / 480;
        EXPECT_EQ(shown(c.X + q, c.Y + q), 0xFF0000u) << c.W << "x" << c.H;
        EXPECT_EQ(shown(c.X + 3 * q, c.Y + q), 0x00FF00u) << c.W << "x" << c.H;
        EXPECT_EQ(shown(c.X + q, c.Y + 3 * q), 0x0000FFu) << c.W << "x" << c.H;
        EXPECT_EQ(shown(c.X + 3 * q, c.Y + 3 * q), 0xFFFF00u) << c.W << "x" << c.H;
        if (c.Size == block * 480) { // a whole number: the corner pixel is a sharp block
            EXPECT_EQ(shown(c.X + block - 1, c.Y + block - 1), 0xFFFFFFu) << c.W << "x" << c.H;
            EXPECT_EQ(shown(c.X + block, c.Y), 0xFF0000u) << c.W << "x" << c.H;
        }
        if (c.X > 0) {
            EXPECT_EQ(shown(c.X - 1, c.H / 2), 0u) << c.W << "x" << c.H;
        }
        if (c.Y > 0) {
            EXPECT_EQ(shown(c.W / 2, c.Y - 1), 0u) << c.W << "x" << c.H;
            EXPECT_EQ(shown(c.W / 2, c.Y + c.Size), 0u) << c.W << "x" << c.H;
        }
    }
}
