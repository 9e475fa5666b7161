#pragma once
// The real machine: an SDL2 window showing the play surface square and sharp at any size, the
// keyboard by Windows virtual-key code, game controllers as the joystick, audio and text.
#include <array>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "platform/KeyStates.h"
#include "platform/Platform.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SettingsFile.h"
#include "platform/sdl/SettingsPanel.h"
#include "platform/sdl/WindowLayout.h"
#include "platform/sdl/WindowNotice.h"
#include "platform/sdl/WindowOptions.h"
#include "platform/text/TtfText.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_KeyboardEvent;
typedef struct _SDL_GameController SDL_GameController;
typedef struct _SDL_Joystick SDL_Joystick;

// The desktop entry's name: the window's class (X11) and app id (Wayland) are the same, so docks
// put the window under its launcher.
inline constexpr const char* kDesktopAppId = "org.korvaxion.korvaxion";

class SdlPlatform final : public Platform {
  public:
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // The player's settings file, read before Open (the window opens as it says, unless the command
    // line says otherwise); what cannot be used is named on stderr and for a moment in the window.
    // Without it the settings are the defaults and nothing is saved.
    void LoadSettings(const std::string& path);
    // Opens the window; false (with a message on stderr) when there is no display.
    bool Open(const std::string& programDirectory, const WindowOptions& options = {});
    // The settings in force, and new ones to put in force now (saved when a file was loaded).
    const PlayerSettings& Settings() const { return settings_; }
    void ChangeSettings(const PlayerSettings& settings);
    bool SettingsPanelOpen() const { return panel_.IsOpen(); }

    uint32_t GetTickCount() override;
    void Delay(uint32_t ms) override;
    void SleepUntilTick(uint32_t tick) override;
    void WaitForInput(uint32_t ms) override;
    bool PumpEvents() override;
    void SetKeyDownListener(KeyDownListener* listener) override { listener_ = listener; }
    int16_t GetAsyncKeyState(int virtualKey) override { return keys_.Query(virtualKey); }
    void IgnoreHeldKeys() override { keys_.IgnoreHeld(); }
    bool FocusLostSinceLastQuery() override { return std::exchange(focusLost_, false); }
    int JoystickCount() override;
    bool ReadJoystick(int id, JoystickReading& reading) override;
    void SetCaption(std::string_view caption) override;
    void ShowError(std::string_view message) override;
    void Present(const Surface& picture) override;
    bool UseFont(std::vector<uint8_t> font) override { return text_.Open(std::move(font)); }
    void ShowPauseNotice(bool shown) override;
    void ShowReplayNotice(std::string_view text) override;
    void ShowKeyHint(std::string_view text) override;
    TextLanguage Language() const override { return language_; }
    // The player's choice of language for the window-font texts (the desktop's by default).
    void ChooseLanguage(LanguageChoice choice) {
        language_ = ChooseTextLanguage(LocaleFromEnvironment(), choice);
    }
    void HidePointer(bool hidden) override;
    void DrawText(Surface& target, int x, int y, int sizePoints, uint32_t colour,
                  std::string_view utf8) override;
    std::string MusicCommand(std::string_view command) override { return audio_.Command(command); }
    void PlaySound(std::span<const uint8_t> wav) override { audio_.PlaySound(wav); }

    // True when the window is drawn by the processor into its own surface (no graphics processor,
    // or software GL, where that is cheaper); false with an accelerated renderer.
    bool DrawsInSoftware() const { return softwareRenderer_; }
    // Music is being synthesised (someone can hear it, and a track sounds).
    bool MusicSynthesising() { return audio_.Synthesising(); }

#ifdef __EMSCRIPTEN__
    // In a web page the page's loop does the waiting: the tick the next frame is due, and whether
    // input brings it forward (a paused game).
    uint32_t WakeTick() const {
        return wakeTick_;
    }
    bool WakesOnInput() const {
        return wakesOnInput_;
    }
#endif

  private:
    bool CreateRenderer();
    void ToggleFullScreen();
    void ShowPointerAsNeeded();
    // Draws the window from the last picture, with the notices over it while shown.
    void ShowWindowPicture();
    // The picture at a whole-number size, enlarged by our own code into the window's surface
    // (software drawing only); false where that cannot be done.
    bool EnlargeIntoWindowSurface(const PictureLayout& layout);
    // Any other size, or a graphics processor: through the renderer, its stretch doing the last step.
    void ShowPictureThroughRenderer(const PictureLayout& layout);
    // The target for the whole-number step at this scale; false when none can be made.
    bool EnlargedTexture(int scale);
    // The player's settings put in force (the window's part once it is open).
    void ApplySettings(const PlayerSettings& settings);
    void OpenSettingsPanel();
    void CloseSettingsPanel();
    // A window setting changed with F10 or F11: kept, and followed by the panel if it is open.
    void ChangeSettingsByKey(const PlayerSettings& settings);
    void SaveSettings();
    void AfterPanel(SettingsPanel::Outcome outcome);
    // A key or pad button while the panel is open.
    void PanelKey(const SDL_KeyboardEvent& key);
    void PanelPadButton(int button);
    // The window at the settings' scale (it stays as it is in full screen).
    void SizeWindow();
    void OpenControllers();
    void CloseControllers();
    // The game's caption, or for a moment after F12 where the screenshot went.
    void ShowCaption();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* enlarged_ = nullptr; // the picture at a whole-number scale, before a smooth one
    int enlargedScale_ = 0;
    // What the window surface was last painted for: the black around the picture is painted again
    // only when this changes.
    struct PaintedWindow {
        SDL_Surface* Surface = nullptr;
        int Width = 0, Height = 0;
        PictureLayout Layout;
        bool operator==(const PaintedWindow&) const = default;
    };
    PaintedWindow painted_;
    bool softwareRenderer_ = false;
    bool wholeNumbersOnly_ = false;
    bool gameHidesPointer_ = false;
    bool pointerHidden_ = false;
    std::chrono::steady_clock::time_point clockStart_;
    KeyStates keys_;
    KeyDownListener* listener_ = nullptr;
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_Joystick* joystick = nullptr;
    };
    std::array<Pad, 2> pads_{};
    bool closed_ = false;
    bool focusLost_ = false;
    bool pictureShown_ = false;
    bool showingError_ = false;
    std::vector<uint32_t> shown_; // the picture the window shows
    // The pause notice covers the middle of the play field (x 0 to 319); the replay's line, its top.
    WindowNotice pauseNotice_{0, 198, 320, 84};
    WindowNotice replayNotice_{0, 0, 320, 40};
    std::string replayText_;
    // The key hints run along the bottom of the picture.
    WindowNotice hintNotice_{0, 440, 480, 40};
    std::string hintText_;
    // The settings panel covers the whole picture; a settings file's problems, its top for a moment.
    WindowNotice panelNotice_{0, 0, 480, 480, 0xE0};
    WindowNotice settingsNotice_{0, 0, 480, 64};
    uint32_t settingsNoticeUntil_ = 0;
    SettingsFile settingsFile_;
    PlayerSettings settings_ = DefaultSettings();
    bool panelChanged_ = false; // changed in the open panel, not yet saved
    SettingsPanel panel_;
    int largestScale_ = 1; // the largest whole-number scale the desktop fits
    TextLanguage language_ = ChooseTextLanguage(LocaleFromEnvironment());
    ScreenshotKey screenshot_;
    std::string caption_ = "KORVAXION";
    std::string shownCaption_;
    SdlAudio audio_;
    TtfText text_;
#ifdef __EMSCRIPTEN__
    uint32_t wakeTick_ = 0;
    bool wakesOnInput_ = false;
#endif
};
