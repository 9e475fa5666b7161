/*
 * Reads a RIFF WAVE image into a WaveFile by walking its chunks: "fmt " supplies the PCM layout,
 * "data" supplies the samples, and any other chunk is skipped if it fits. The result's Data is a
 * span into the given bytes, so those bytes must outlive the WaveFile. Sample then reads one
 * channel of one frame from that span as a value from -1 up to just under 1.
 */
#include "formats/WaveFile.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

} // namespace

std::optional<WaveFile> ReadWaveFile(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    // The RIFF length is often wrong (streamed or truncated files): only the bytes we have count.
    const size_t end = bytes.size();
    WaveFile wave;
    bool haveFormat = false, haveData = false;
    size_t pos = 12;
    // The walk ends at the first data chunk. A chunk header needs 8 bytes, and the break below
    // keeps pos from passing end.
    while (end - pos >= 8 && !haveData) {
        const uint8_t* head = bytes.data() + pos;
        const size_t length = Le32(head + 4);
        const size_t bodyAt = pos + 8;
        const size_t available = end - bodyAt;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (length < 16 || length > available) return std::nullopt;
            const uint8_t* f = bytes.data() + bodyAt;
            // Tag 1 is integer PCM. Block align and byte rate are not read; channels and bits
            // alone fix the frame size.
            if (Le16(f) != 1) return std::nullopt; // integer PCM only
            wave.Channels = Le16(f + 2);
            wave.SampleRate = Le32(f + 4);
            wave.BitsPerSample = Le16(f + 14);
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            // A data chunk before any fmt chunk is refused.
            if (!haveFormat) return std::nullopt;
            // A data length running past the image is cut to what is there.
            wave.Data = bytes.subspan(bodyAt, std::min(length, available));
            haveData = true;
        } else if (length > available) {
            return std::nullopt;
        }
        // An odd-length chunk is followed by one pad byte: a 5-byte chunk at 12 puts the next
        // header at 12 + 8 + 5 + 1 = 26.
        pos = bodyAt + length + (length & 1);
        if (pos > end) break;
    }
    if (!haveData || (wave.Channels != 1 && wave.Channels != 2) ||
        (wave.BitsPerSample != 8 && wave.BitsPerSample != 16) || wave.SampleRate < 8000 ||
        wave.SampleRate > 192000)
        return std::nullopt;
    const size_t frameBytes = wave.Channels * (wave.BitsPerSample / 8u);
    // A partial last frame is cut off: 16-bit stereo frames take 4 bytes, so 1027 data bytes
    // become 1024.
    wave.Data = wave.Data.first(wave.Data.size() - wave.Data.size() % frameBytes);
    return wave;
}

double WaveFile::Sample(uint32_t frame, uint16_t channel) const {
    const size_t frameBytes = Channels * (BitsPerSample / 8u);
    const size_t at = frame * frameBytes + channel * (BitsPerSample / 8u);
    // A position past the data gives 0 rather than reading outside it.
    if (at + BitsPerSample / 8u > Data.size()) return 0;
    // 8-bit samples are unsigned around 128: 0 gives -1.0, 128 gives 0 and 255 gives 0.9921875.
    // 16-bit samples are signed and divided by 32768.
    if (BitsPerSample == 8) return (static_cast<int>(Data[at]) - 128) / 128.0;
    return static_cast<int16_t>(Le16(Data.data() + at)) / 32768.0;
}
