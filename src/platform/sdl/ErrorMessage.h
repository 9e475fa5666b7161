#pragma once
// An error message a person can read: drawn in the game's own window, where a closed window or a
// SIGTERM is heard while it waits and Japanese shows; without a window or a font to draw it with,
// in the desktop's message box, broken into lines (the box does not wrap). Always on stderr as
// well.
#include <string_view>

class Platform;
class TtfText;
struct SDL_Window;

// Returns once the message has been acknowledged; closed is set when the window was closed
// meanwhile.
void ShowErrorMessage(SDL_Window* window, Platform& platform, TtfText& text, std::string_view message,
                      bool& closed);
