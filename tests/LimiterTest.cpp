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

// Silence is not processed once the limiter rests, which is only sound if resting really is the
// state it starts in: after a squashed peak and enough silence it must treat sound as a new one.
TEST(Limiter, RestsAfterSilenceExactlyAsItStarted) {
    constexpr int rate = 44100;
    auto tone = [](float level, int frames) {
        std::vector<float> v;
        for (int i = 0; i < frames; ++i) {
            const float s = level * std::sin(2 * 3.14159f * 441 * i / rate);
            v.push_back(s);
            v.push_back(-s);
        }
        return v;
    };
    Limiter used(rate);
    std::vector<float> loud = tone(4.0f, rate / 10);
    used.Process(loud.data(), rate / 10);
    EXPECT_FALSE(used.Resting());
    std::vector<float> silence(2 * rate / 10, 0.0f);
    used.Process(silence.data(), rate / 10); // the gain has not come back yet
    EXPECT_FALSE(used.Resting());
    used.Process(silence.data(), rate / 10);
    used.Process(silence.data(), rate / 10);
    ASSERT_TRUE(used.Resting());

    Limiter fresh(rate);
    EXPECT_TRUE(fresh.Resting());
    std::vector<float> a = tone(2.0f, rate / 10), b = a;
    used.Process(a.data(), rate / 10);
    fresh.Process(b.data(), rate / 10);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(used.Resting());
}
