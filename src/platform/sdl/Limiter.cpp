#include "platform/sdl/Limiter.h"

#include <algorithm>
#include <cmath>

Limiter::Limiter(int sampleRate, float ceiling)
    : ceiling_(ceiling), releasePerFrame_(1.0f / (0.2f * static_cast<float>(sampleRate))) {
    needed_.fill(1.0f);
    held_.fill(1.0f);
}

void Limiter::Process(float* stereo, int frames) {
    constexpr size_t n = LookaheadFrames;
    for (int i = 0; i < frames; ++i) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        const float peak = std::max(std::fabs(left), std::fabs(right));
        const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        const float leaving = needed_[at_];
        needed_[at_] = need;
        // The least any frame of the look-ahead needs; searched again only when it leaves.
        if (need <= least_)
            least_ = need;
        else if (leaving == least_)
            least_ = *std::min_element(needed_.begin(), needed_.end());

        // The gain the oldest frame may have: that least, rising again no faster than the release
        // allows. Averaging it over the look-ahead ramps the gain down in time for every peak,
        // since each value averaged already covers the oldest frame.
        const float heldNow = std::min(least_, lastHeld_ + releasePerFrame_);
        lastHeld_ = heldNow;
        heldSum_ += heldNow - held_[at_];
        held_[at_] = heldNow;
        const float gain = std::min(1.0f, static_cast<float>(heldSum_ / n));
        restingFrames_ = peak == 0.0f && heldNow >= 1.0f ? std::min(restingFrames_ + 1, LookaheadFrames) : 0;
        // At rest every held gain is 1: drop whatever rounding the running sum gathered, so resting
        // is exactly the state the limiter starts in.
        if (restingFrames_ == LookaheadFrames) heldSum_ = LookaheadFrames;

        // Swap the new frame into the delay ring; out comes the oldest, with its gain.
        const size_t slot = (at_ + 1) % n; // the oldest frame of the ring
        const float outLeft = delayed_[2 * slot] * gain;
        const float outRight = delayed_[2 * slot + 1] * gain;
        delayed_[2 * at_] = left;
        delayed_[2 * at_ + 1] = right;
        left = outLeft;
        right = outRight;
        at_ = slot;
    }
}
