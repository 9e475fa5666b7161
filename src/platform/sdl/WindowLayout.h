#pragma once
// Where the 480 x 480 picture goes in the window. Plain arithmetic (no SDL), so the choices can be
// checked for any desktop and window size.

// The largest whole-number scale at which the picture, with the window's frame around it, fits
// the usable desktop area (the screen less its panels); at least 1.
int ChooseWindowScale(int usableWidth, int usableHeight, int frameWidth, int frameHeight,
                      int pictureSize = 480);

// The picture is first enlarged by WholeScale (every pixel a square block), then shown as a
// Size x Size square at (X, Y): a smooth scale when Size differs from WholeScale * pictureSize,
// a plain copy when not. It fills the window's shorter side and is centred on the longer one.
struct PictureLayout {
    int WholeScale = 1;
    int X = 0;
    int Y = 0;
    int Size = 0;
    bool operator==(const PictureLayout&) const = default;
};
// wholeNumbersOnly: the largest whole-number multiple that fits, with black around it.
PictureLayout FitPicture(int windowWidth, int windowHeight, bool wholeNumbersOnly, int pictureSize = 480);
