/*
 * Enlarges a 32-bit picture by a whole scale into a caller's buffer: each source row is widened
 * once into the first target row of its block, and memcpy repeats that row for the other scale - 1
 * rows. EnlargeWhole sends scale 1 to a plain row copy, 2 to 4 to widening specialised at compile
 * time (with SSE2 stores for 2 and 4), and larger scales to one generic loop.
 */
#include "platform/sdl/PictureScaler.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// One source row widened, four pixels at a time with 16-byte stores where the processor has them
// (every x86-64 does); the compiler does not find these on its own at our optimisation level.
template <int Scale> void WidenRow(const uint32_t* __restrict in, int width, uint32_t* __restrict out) {
    int x = 0;
#if defined(__SSE2__)
    if constexpr (Scale == 2 || Scale == 4) {
        for (; x + 4 <= width; x += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
            auto* o = reinterpret_cast<__m128i*>(out + static_cast<size_t>(x) * Scale);
            if constexpr (Scale == 2) {
                // unpacklo pairs pixels 0 and 1 with themselves (p0 p0 p1 p1), and unpackhi does
                // the same for pixels 2 and 3.
                _mm_storeu_si128(o, _mm_unpacklo_epi32(v, v));
                _mm_storeu_si128(o + 1, _mm_unpackhi_epi32(v, v));
            } else {
                // Each shuffle repeats one lane in all four: 0x00 lane 0, 0x55 lane 1, 0xAA lane
                // 2, 0xFF lane 3.
                _mm_storeu_si128(o, _mm_shuffle_epi32(v, 0x00));
                _mm_storeu_si128(o + 1, _mm_shuffle_epi32(v, 0x55));
                _mm_storeu_si128(o + 2, _mm_shuffle_epi32(v, 0xAA));
                _mm_storeu_si128(o + 3, _mm_shuffle_epi32(v, 0xFF));
            }
        }
    }
#endif
    // Takes the pixels the vector loop left, or all of them without SSE2 or at scale 3: width 318
    // leaves 2 here after 316 in vectors.
    for (; x < width; ++x) {
        const uint32_t p = in[x];
        for (int k = 0; k < Scale; ++k) out[x * Scale + k] = p;
    }
}

// Scales past 4 (a large full screen) are rare: one loop for them all.
void WidenRow(const uint32_t* __restrict in, int width, int scale, uint32_t* __restrict out) {
    for (int x = 0; x < width; ++x) std::fill_n(out + static_cast<size_t>(x) * scale, scale, in[x]);
}

template <int Scale>
void Enlarge(const uint32_t* source, int width, int height, size_t srcPitch, int scale, uint8_t* target,
             size_t targetPitchBytes) {
    // Scale 0 means the scale comes from the argument.
    if constexpr (Scale > 0) scale = Scale;
    const size_t rowBytes = static_cast<size_t>(width) * scale * sizeof(uint32_t);
    for (int y = 0; y < height; ++y) {
        auto* first = reinterpret_cast<uint32_t*>(target);
        const uint32_t* in = source + static_cast<size_t>(y) * srcPitch;
        if constexpr (Scale > 0)
            WidenRow<Scale>(in, width, first);
        else
            WidenRow(in, width, scale, first);
        // Only width * scale pixels of each row are copied, so the rest of a wider target row is
        // left alone.
        for (int k = 1; k < scale; ++k) std::memcpy(target + k * targetPitchBytes, first, rowBytes);
        target += scale * targetPitchBytes;
    }
}

} // namespace

void EnlargeWhole(const uint32_t* source, int width, int height, size_t srcPitch, int scale, void* target,
                  size_t targetPitchBytes) {
    if (!source || !target || width <= 0 || height <= 0 || scale < 1) return;
    auto* out = static_cast<uint8_t*>(target);
    switch (scale) {
    case 1:
        for (int y = 0; y < height; ++y)
            std::memcpy(out + y * targetPitchBytes, source + static_cast<size_t>(y) * srcPitch,
                        static_cast<size_t>(width) * sizeof(uint32_t));
        break;
    case 2:
        Enlarge<2>(source, width, height, srcPitch, scale, out, targetPitchBytes);
        break;
    case 3:
        Enlarge<3>(source, width, height, srcPitch, scale, out, targetPitchBytes);
        break;
    case 4:
        Enlarge<4>(source, width, height, srcPitch, scale, out, targetPitchBytes);
        break;
    default:
        Enlarge<0>(source, width, height, srcPitch, scale, out, targetPitchBytes);
        break;
    }
}
