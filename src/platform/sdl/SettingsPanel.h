#pragma once
// The settings panel that F1 opens over any screen: what it shows and how it answers the keys
// and pad buttons. The window draws it over the picture and feeds it input while it is open; the
// game sees none of that input.
#include <string>
#include <vector>

#include "platform/sdl/PlayerSettings.h"
#include "platform/sdl/WindowNotice.h"

class SettingsPanel {
  public:
    enum class Move { Up, Down, Left, Right, Choose, Back };
    enum class Outcome { Nothing, Redraw, Changed, Closed };

    // Opens it on these settings; largestScale: the largest whole-number scale that fits.
    void Open(const PlayerSettings& settings, int largestScale);
    void Close() { open_ = false; }
    // The settings changed outside the panel (F10, F11): shown as they are now.
    void Follow(const PlayerSettings& settings) { settings_ = settings; }
    bool IsOpen() const { return open_; }
    // Waiting for a key, or a pad button, to bind.
    bool WaitingForKey() const { return waiting_ == Waiting::Key; }
    bool WaitingForPadButton() const { return waiting_ == Waiting::PadButton; }

    Outcome Handle(Move move);
    // The key (scancode) pressed while WaitingForKey; Escape keeps the old one.
    Outcome KeyPressed(int scancode);
    // The pad button (SDL's number) pressed while WaitingForPadButton.
    Outcome PadButtonPressed(int button);

    // The settings as changed so far.
    const PlayerSettings& Settings() const { return settings_; }
    // The panel's lines, for a notice covering the picture.
    std::vector<NoticeLine> Lines() const;

  private:
    enum class Waiting { No, Key, PadButton };
    int RowCount() const;
    void Step(int row, int by);

    bool open_ = false;
    PlayerSettings settings_;
    int largestScale_ = 1;
    int cursor_ = 0;
    Waiting waiting_ = Waiting::No;
    std::string message_;
};
