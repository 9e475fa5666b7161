#include <gtest/gtest.h>

#include "PngRead.h"
#include "formats/PngWriter.h"

// A picture written and read back is the same, pixel for pixel, and a picture like the game's
// (large even areas, some detail) comes out much smaller than its pixels.
TEST(PngWriter, APictureReadsBackExactlyAndCompressed) {
    constexpr int kW = 480, kH = 480;
    std::vector<uint32_t> pixels(kW * kH);
    uint32_t noise = 12345;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint32_t& p = pixels[y * kW + x];
            p = x < 320 ? 0x000000 : 0x102040;                               // field and panel
            if ((x / 24 + y / 24) % 7 == 0) p = 0x00FF00FF & (x * 0x010203); // sprites
            if (y % 97 == 0) {
                noise = noise * 1103515245u + 12345u;
                p = noise & 0xFFFFFF; // a line of noise: every value must survive
            }
        }
    const std::vector<uint8_t> png = EncodePng(pixels, kW, kH);
    const PngPicture back = DecodePng(png);
    ASSERT_EQ(back.Width, kW);
    ASSERT_EQ(back.Height, kH);
    EXPECT_EQ(back.Pixels, pixels);
    EXPECT_LT(png.size(), size_t{kW} * kH * 3 / 10);
    EXPECT_EQ(EncodePng(pixels, kW, kH), png) << "the same picture, the same bytes";

    EXPECT_TRUE(EncodePng(pixels, kW, kH + 1).empty()) << "fewer pixels than the size says";
    EXPECT_TRUE(EncodePng({}, 0, 0).empty());
}
