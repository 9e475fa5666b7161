#pragma once
// An error message a person can read: in the desktop's message box, broken into lines (the box
// does not wrap), or, where the desktop cannot show one (an X server without the fonts such boxes
// need), drawn in the game's own window. Always on stderr as well.
#include <string_view>

class Platform;
class TtfText;
struct SDL_Window;

// Returns once the message has been acknowledged; closed is set when the window was closed
// meanwhile.
void ShowErrorMessage(SDL_Window* window, Platform& platform, TtfText& text, std::string_view message,
                      bool& closed);
