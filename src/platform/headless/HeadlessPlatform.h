#pragma once
// The machine for tests and the simulator: a virtual clock that jumps forward whenever the game
// waits, keys and a stick that a script holds, and a record of captions, errors, music commands
// and sounds. Text is rendered for real, so pictures match the game's. A held key repeats as on a
// desktop: the key pressed last, after half a second, then about thirty times a second.
#include <array>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/KeyStates.h"
#include "platform/Platform.h"
#include "platform/Surface.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/text/TtfText.h"

class HeadlessPlatform final : public Platform {
  public:
    // fontPath empty: no text at all, whatever font the game asks for (pictures without text).
    explicit HeadlessPlatform(const std::string& fontPath = {});

    static constexpr uint32_t kRepeatDelayMs = 500;
    static constexpr uint32_t kRepeatEveryMs = 33;

    // ---- script
    // From now on exactly these keys are held. A key that becomes held counts as pressed since
    // the last query and produces a key-down event at the next PumpEvents.
    void HoldKeys(const std::set<int>& keys);
    // Pressed and released before the next poll: seen once, with a key-down event.
    void TapKey(int virtualKey);
    void CloseWindow() { closed_ = true; }
    // The window loses the focus (another window is chosen): seen at the next PumpEvents.
    void LoseFocus() { focusLossPending_ = true; }

    // ---- Platform
    uint32_t GetTickCount() override { return now_; }
    void Delay(uint32_t ms) override;
    void SleepUntilTick(uint32_t tick) override;
    void WaitForInput(uint32_t ms) override { Delay(ms); }
    bool PumpEvents() override;
    void SetKeyDownListener(KeyDownListener* listener) override { listener_ = listener; }
    int16_t GetAsyncKeyState(int virtualKey) override { return keys_.Query(virtualKey); }
    void IgnoreHeldKeys() override { keys_.IgnoreHeld(); }
    bool FocusLostSinceLastQuery() override { return std::exchange(focusLost_, false); }
    int JoystickCount() override { return JoyDevices; }
    bool ReadJoystick(int id, JoystickReading& reading) override;
    void SetCaption(std::string_view caption) override { Captions.emplace_back(caption); }
    void ShowError(std::string_view message) override { Errors.emplace_back(message); }
    void Present(const Surface& picture) override;
    bool UseFont(std::vector<uint8_t> font) override;
    void ShowPauseNotice(bool shown) override { PauseNoticeShown = shown; }
    void HidePointer(bool hidden) override { PointerHidden = hidden; }
    void ShowReplayNotice(std::string_view text) override { ReplayNotice = text; }
    void ShowKeyHint(std::string_view text) override { KeyHint = text; }
    TextLanguage Language() const override { return TextsIn; }
    void DrawText(Surface& target, int x, int y, int sizePoints, uint32_t colour,
                  std::string_view utf8) override;
    std::string MusicCommand(std::string_view command) override { return Audio.Command(command); }
    void PlaySound(std::span<const uint8_t> wav) override { Audio.PlaySound(wav); }

    // ---- what happened
    std::vector<std::string> Captions;
    std::vector<std::string> Errors;
    HeadlessAudio Audio;
    long long Presents = 0;
    bool PauseNoticeShown = false;
    bool PointerHidden = false;
    std::string ReplayNotice;
    std::string KeyHint;
    // Pictures the same whatever the machine's locale, unless a test or the simulator says.
    TextLanguage TextsIn = TextLanguage::Japanese;
    uint64_t SleptMs = 0;

    // ---- the stick: devices present, which ids read, and the reading
    int JoyDevices = 0;
    std::array<bool, 2> JoyReadable{true, true};
    JoystickReading Joy;

  private:
    uint32_t now_ = 1000;
    KeyStates keys_;
    std::deque<int> keyDowns_;
    int repeating_ = -1; // the key that repeats while held
    uint32_t nextRepeat_ = 0;
    KeyDownListener* listener_ = nullptr;
    bool closed_ = false;
    bool textWanted_ = false;
    bool focusLossPending_ = false;
    bool focusLost_ = false;
    TtfText text_;
};
