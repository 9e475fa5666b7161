#pragma once
// Everything the game needs from the machine. Game code talks only to this interface; the SDL
// backend (sdl/) drives a real window, the headless backend (headless/) drives tests and the
// simulator with a virtual clock.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextLanguage.h"

class Surface;

// Receives the window's key-down events (Windows virtual-key codes) while events are pumped.
class KeyDownListener {
  public:
    virtual ~KeyDownListener() = default;
    virtual void OnKeyDown(int virtualKey) = 0;
};

struct JoystickReading {
    uint32_t X = 32767; // 0..65535, centre 32767
    uint32_t Y = 32767;
    bool Button1 = false;
    bool Button2 = false;
};

class Platform {
  public:
    virtual ~Platform() = default;

    // Milliseconds, 32-bit, wraps: compare with unsigned subtraction.
    virtual uint32_t GetTickCount() = 0;
    // Sleeps about ms milliseconds (0 yields). The headless clock jumps forward instead.
    virtual void Delay(uint32_t ms) = 0;
    // Sleeps until GetTickCount() has reached tick; returns at once when it already has (ticks
    // compared with unsigned subtraction, so a tick up to 2^31 ms back counts as reached).
    virtual void SleepUntilTick(uint32_t tick) = 0;
    // Sleeps about ms milliseconds, or less when a key, the window or a pad has news.
    virtual void WaitForInput(uint32_t ms) = 0;

    // Lets the window system work; key-down events go to the listener (a held key's repeat too,
    // as the desktop repeats it). Returns false once the window has been closed.
    virtual bool PumpEvents() = 0;
    virtual void SetKeyDownListener(KeyDownListener* listener) = 0;

    // Bit 15: down now; bit 0: pressed since the previous query of this key. Clears bit 0's latch.
    virtual int16_t GetAsyncKeyState(int virtualKey) = 0;
    // A new screen opens: the keys down now do nothing more (their state reads as up, their
    // repeats are not passed on) until they are released and pressed again.
    virtual void IgnoreHeldKeys() = 0;
    // True once after the window has lost the keyboard focus (since the previous call).
    virtual bool FocusLostSinceLastQuery() = 0;

    virtual int JoystickCount() = 0;
    // Reads device id; false when the device cannot be read.
    virtual bool ReadJoystick(int id, JoystickReading& reading) = 0;

    virtual void SetCaption(std::string_view caption) = 0;
    // Modal error message box with one OK button.
    virtual void ShowError(std::string_view message) = 0;
    // Shows the play surface. background, when given, is the window's own picture drawn under it
    // (the title screen's); the play surface covers it unless hidden.
    virtual void Present(const Surface& picture) = 0;
    // While shown, the window draws the pause notice over whatever it presents, never into the
    // game's picture. The window shows the change at once, even when nothing else is presented.
    virtual void ShowPauseNotice(bool shown) = 0;
    // The mouse pointer is hidden over the window while set (a game is running).
    virtual void HidePointer(bool hidden) = 0;
    // Likewise a line over the picture saying that a replay plays (a second line, after a
    // newline, in smaller print); empty: none.
    virtual void ShowReplayNotice(std::string_view text) = 0;
    // Likewise a line of key hints along the bottom of the picture; empty: none.
    virtual void ShowKeyHint(std::string_view text) = 0;
    // The language of the window-font texts (the desktop's, unless the player chose one).
    virtual TextLanguage Language() const = 0;

    // From now on text is drawn in this font (a TrueType or OpenType file image, copied). False
    // when it cannot draw text; text then draws nothing until a font that can is given.
    virtual bool UseFont(std::vector<uint8_t> font) = 0;
    // Text in the system font at (x, y) (top-left of the text box), size in points, no background.
    virtual void DrawText(Surface& target, int x, int y, int sizePoints, uint32_t colour,
                          std::string_view utf8) = 0;

    // Music: a command-string interpreter ("open \"file\" alias Midi", "play Midi", "pause Midi",
    // "stop Midi", "seek Midi to Start", "close Midi", "status Midi mode"). Returns the reply
    // text ("playing", "paused", "stopped"; empty when there is nothing to say or on error).
    virtual std::string MusicCommand(std::string_view command) = 0;
    // Plays a complete WAV image held in memory; a new sound stops the one playing. The bytes
    // stay alive until the program ends. An empty or broken image plays nothing.
    virtual void PlaySound(std::span<const uint8_t> wav) = 0;
};
