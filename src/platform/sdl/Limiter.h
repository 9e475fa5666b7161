#pragma once
// A look-ahead peak limiter for the mixed output (music and the effect on top). The gain comes
// down smoothly just before a peak that would pass the ceiling and recovers over a fifth of a
// second, so nothing clips and the music keeps its loudness: below the ceiling it passes as it is.
#include <array>
#include <cstddef>

class Limiter {
  public:
    static constexpr int LookaheadFrames = 64; // about 1.5 ms at 44.1 kHz
    explicit Limiter(int sampleRate, float ceiling = 0.97f);

    // Interleaved stereo frames, in place. The output lags the input by LookaheadFrames - 1.
    void Process(float* stereo, int frames);
    // Silence has filled the look-ahead and the gain is back at 1: silence in would be silence out
    // and leave everything as it is, so it need not be processed.
    bool Resting() const { return restingFrames_ >= LookaheadFrames; }

  private:
    float ceiling_;
    float releasePerFrame_;
    // Rings over the look-ahead: the delayed frames, the gain each frame needs, and the smoothed
    // gain whose average is applied.
    std::array<float, LookaheadFrames * 2> delayed_{};
    std::array<float, LookaheadFrames> needed_{};
    std::array<float, LookaheadFrames> held_{};
    float least_ = 1.0f;
    double heldSum_ = LookaheadFrames;
    float lastHeld_ = 1.0f;
    size_t at_ = 0;
    int restingFrames_ = LookaheadFrames; // silent frames in a row at full gain
};
