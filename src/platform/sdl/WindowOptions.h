#pragma once

// The largest scale the window opens at.
constexpr int kLargestScale = 16;

// How the window opens, as chosen on the command line. The defaults are the game's own choice.
struct WindowOptions {
    bool FullScreen = false; // --fullscreen
    bool Windowed = false;   // --window: a window, whatever the player's settings say
    int Scale = 0;           // --scale N: N times the picture, whole-number scaling only; 0: the game chooses
    bool WholeNumbersOnly = false; // never scale smoothly, black around the picture (F10 switches)
};
