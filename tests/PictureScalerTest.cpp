#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/PictureScaler.h"

// Every scale against the obvious loop, on a picture whose width is not a multiple of the four
// pixels the wide stores take at once, in a target with padding at the end of each row (a window
// surface's pitch): each block is its pixel, and nothing outside the enlargement is written.
TEST(PictureScaler, EveryPixelBecomesASquareBlockAndNothingElseIsWritten) {
    constexpr int kW = 7, kH = 3, kSrcPitch = 9;
    std::vector<uint32_t> source(kSrcPitch * kH);
    for (size_t i = 0; i < source.size(); ++i) source[i] = 0x00010203u * static_cast<uint32_t>(i + 1);
    constexpr uint32_t kUntouched = 0xDEADBEEF;
    for (int scale : {1, 2, 3, 4, 5}) {
        const int pitch = kW * scale + 3; // pixels
        std::vector<uint32_t> target(static_cast<size_t>(pitch) * (kH * scale + 2), kUntouched);
        EnlargeWhole(source.data(), kW, kH, kSrcPitch, scale, target.data(), pitch * sizeof(uint32_t));
        for (int y = 0; y < kH * scale + 2; ++y)
            for (int x = 0; x < pitch; ++x) {
                const bool inside = x < kW * scale && y < kH * scale;
                const uint32_t want = inside ? source[(y / scale) * kSrcPitch + x / scale] : kUntouched;
                ASSERT_EQ(target[static_cast<size_t>(y) * pitch + x], want)
                    << "scale " << scale << " at " << x << "," << y;
            }
    }
}
