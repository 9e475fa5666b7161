/*
 * Sizes the window and places the picture with plain integer arithmetic, so the results can be
 * checked by hand.
 */
#include "platform/sdl/WindowLayout.h"

#include <algorithm>

int ChooseWindowScale(int usableWidth, int usableHeight, int frameWidth, int frameHeight, int pictureSize) {
    if (pictureSize <= 0) return 1;
    // Example: usable 1920 x 1040, frame 2 x 30: min(1918, 1010) / 480 = 2.
    const int fit = std::min(usableWidth - frameWidth, usableHeight - frameHeight) / pictureSize;
    return std::max(1, fit);
}

PictureLayout FitPicture(int windowWidth, int windowHeight, bool wholeNumbersOnly, int pictureSize) {
    PictureLayout layout;
    const int side = std::max(1, std::min(windowWidth, windowHeight));
    if (pictureSize <= 0) return layout;
    // Example: window 1000 x 800 gives side 800 and WholeScale 1. Size is 480 with whole numbers
    // only and 800 without. X = (1000 - 800) / 2 = 100 when Size is 800.
    layout.WholeScale = std::max(1, side / pictureSize);
    // A window smaller than the picture shrinks it smoothly, whole numbers or not.
    layout.Size = wholeNumbersOnly && side >= pictureSize ? layout.WholeScale * pictureSize : side;
    layout.X = (windowWidth - layout.Size) / 2;
    layout.Y = (windowHeight - layout.Size) / 2;
    return layout;
}
