/*
 * Converts between the 843-byte record image and RecordData, field by field in file order, and
 * builds a fresh record with default scores and names. A settings byte read from a file passes
 * through TameSettings before it is kept.
 */
#include "formats/RecordImage.h"

#include <algorithm>

namespace {
constexpr const char* kDefaultNames[5] = {"VEX", "QRV", "ZUL", "DOR", "JUB"};

// Difficulty 3 becomes NORMAL, a wait above 10 becomes 4.
uint8_t TameSettings(uint8_t settings) {
    RecordSettings s = UnpackSettings(settings);
    // The difficulty field has two bits, so 3 is the only value over 2, and the four wait bits
    // allow 11..15. For example, 0xFF unpacks to difficulty 3 and wait 15, and packs back as 212.
    if (s.Difficulty > 2) s.Difficulty = 1;
    if (s.WaitSetting > 10) s.WaitSetting = 4;
    return PackSettings(s);
}
} // namespace

std::optional<RecordData> ParseRecord(std::span<const uint8_t> b) {
    if (b.size() != kRecordSize) return std::nullopt;
    RecordData r;
    for (size_t i = 0; i < 120; ++i)
        r.HighScores[i] = static_cast<int32_t>(uint32_t(b[4 * i]) | uint32_t(b[4 * i + 1]) << 8 |
                                               uint32_t(b[4 * i + 2]) << 16 | uint32_t(b[4 * i + 3]) << 24);
    r.UnlockFlags = b[480];
    r.SettingsByte = TameSettings(b[481]);
    // Bytes 482..841 are the 360 name letters, and byte 842 is achievement byte B.
    std::copy(b.begin() + 482, b.begin() + 842, r.HighScoreNames.begin());
    r.UnlockFlags2 = b[842];
    return r;
}

std::vector<uint8_t> FormatRecord(const RecordData& r) {
    std::vector<uint8_t> b;
    b.reserve(kRecordSize);
    for (int32_t s : r.HighScores)
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(static_cast<uint32_t>(s) >> (8 * i)));
    b.push_back(r.UnlockFlags);
    b.push_back(r.SettingsByte);
    b.insert(b.end(), r.HighScoreNames.begin(), r.HighScoreNames.end());
    b.push_back(r.UnlockFlags2);
    return b;
}

RecordData DefaultRecord() {
    RecordData r;
    for (int list = 0; list < 24; ++list)
        for (int rank = 0; rank < 5; ++rank) {
            // Ranks 0..4 get 100000, 80000, 60000, 40000 and 20000.
            r.HighScores[list * kRanks + rank] = 100000 - 20000 * rank;
            for (int letter = 0; letter < kNameLetters; ++letter)
                r.HighScoreNames[(list * kRanks + rank) * kNameLetters + letter] =
                    static_cast<uint8_t>(kDefaultNames[rank][letter]);
        }
    // 128 + 64 + 16 + 4: sound and music on, difficulty 1, wait 4.
    r.SettingsByte = PackSettings({}); // 212
    return r;
}
