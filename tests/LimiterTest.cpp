#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/sdl/Limiter.h"

// Half a second of a quiet tone, a tenth of a second four times louder than full scale, and the
// quiet tone again: only the loud part is touched, and nothing passes the ceiling.
TEST(Limiter, HoldsPeaksUnderTheCeilingAndLeavesTheRestAsItIs) {
    constexpr int rate = 44100;
    std::vector<float> in;
    for (int i = 0; i < rate * 11 / 10; ++i) {
        const bool loud = i >= rate / 2 && i < rate * 6 / 10;
        const float v = (loud ? 4.0f : 0.5f) * std::sin(2 * 3.14159f * 441 * i / rate);
        in.push_back(v);
        in.push_back(-v);
    }
    std::vector<float> out = in;
    Limiter limiter(rate);
    for (size_t at = 0; at < out.size(); at += 1024)
        limiter.Process(out.data() + at, static_cast<int>(std::min<size_t>(1024, out.size() - at) / 2));

    const size_t lag = 2 * (Limiter::LookaheadFrames - 1);
    float loudest = 0;
    for (float v : out) loudest = std::max(loudest, std::fabs(v));
    EXPECT_LE(loudest, 0.97f + 1e-5f);
    EXPECT_GT(loudest, 0.9f);
    for (size_t i = lag; i < static_cast<size_t>(rate) * 9 / 10; ++i) // the first quiet part
        ASSERT_EQ(out[i], in[i - lag]) << i;
    for (size_t i = rate * 2 * 9 / 10; i < out.size(); ++i) // recovered within 0.3 s of the end
        ASSERT_NEAR(out[i], in[i - lag], 1e-5f) << i;
}
