#pragma once
// An error message drawn in the game's own window, for desktops where no message box can be shown
// (an X server without the fonts such boxes need).
#include <string_view>

class Platform;
class TtfText;

// Shows the message until a key, a click or the window's close; false when there is no font to
// draw it with. closed is set when the window was closed meanwhile.
bool ShowMessageInWindow(Platform& window, TtfText& text, std::string_view message, bool& closed);
