#include <gtest/gtest.h>

#include "platform/sdl/WindowLayout.h"

TEST(WindowLayout, OpensAtTheLargestWholeScaleThatFitsTheUsableDesktop) {
    struct Case {
        int W, H, FrameW, FrameH, Scale;
    };
    const Case cases[] = {
        {1920, 1040, 10, 40, 2}, // a full-HD screen less its panel
        {2560, 1400, 10, 40, 2}, // 1440 tall leaves no room for 3x with the title bar
        {2560, 1600, 10, 40, 3}, {3840, 2120, 10, 40, 4}, {1366, 728, 10, 40, 1},
        {1280, 1024, 10, 40, 2}, {1000, 999, 0, 40, 1}, // the height decides
        {1000, 2000, 50, 0, 1},                         // and the width
        {600, 400, 10, 40, 1},                          // smaller than the picture: still 1
        {0, 0, 0, 0, 1},                                // no desktop size known
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseWindowScale(c.W, c.H, c.FrameW, c.FrameH), c.Scale) << c.W << "x" << c.H;
}

TEST(WindowLayout, FillsTheShorterSideSquareAndCentred) {
    struct Case {
        int W, H;
        bool WholeOnly;
        PictureLayout Expected;
    };
    const Case cases[] = {
        {480, 480, false, {1, 0, 0, 480}},
        {960, 960, false, {2, 0, 0, 960}},      // an exact multiple: no smooth step
        {1000, 700, false, {1, 150, 0, 700}},   // 1x, then smoothly up to 700
        {1920, 1080, false, {2, 420, 0, 1080}}, // full screen: 2x, then smoothly up to 1080
        {1920, 1080, true, {2, 480, 60, 960}},  // whole numbers only: 2x with a black frame
        {700, 1000, true, {1, 110, 260, 480}},
        {400, 300, true, {1, 50, 0, 300}}, // smaller than the picture: shrunk all the same
        {2000, 1441, false, {3, 279, 0, 1441}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitPicture(c.W, c.H, c.WholeOnly), c.Expected) << c.W << "x" << c.H << " " << c.WholeOnly;
}
