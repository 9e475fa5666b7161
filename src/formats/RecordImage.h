#pragma once
// The record file's 843 bytes: 120 high scores (signed 32-bit, little-endian), achievement byte A,
// the packed settings, 360 name letters and achievement byte B.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct RecordData {
    std::array<int32_t, 120> HighScores{};
    uint8_t UnlockFlags = 0;
    uint8_t SettingsByte = 0;
    std::array<uint8_t, 360> HighScoreNames{};
    uint8_t UnlockFlags2 = 0;
};

constexpr size_t kRecordSize = 843;

// One list of five scores per ship (0..3), mode (0 normal game, 1 boss mode) and difficulty
// (0..2), each name three letters.
constexpr int kRanks = 5;
constexpr int kNameLetters = 3;
constexpr int HighScoreList(int ship, int mode, int difficulty) {
    return ship * 6 + mode * 3 + difficulty;
}
constexpr int HighScoreIndex(int ship, int mode, int difficulty, int rank = 0) {
    return HighScoreList(ship, mode, difficulty) * kRanks + rank;
}
constexpr int NameLetterIndex(int ship, int mode, int difficulty, int rank = 0, int letter = 0) {
    return HighScoreIndex(ship, mode, difficulty, rank) * kNameLetters + letter;
}

// The settings byte: sound (bit 7), music (bit 6), difficulty (bits 5..4), wait (bits 3..0).
struct RecordSettings {
    bool SoundOn = true, MusicOn = true;
    uint8_t Difficulty = 1, WaitSetting = 4;
};
constexpr uint8_t PackSettings(const RecordSettings& s) {
    return static_cast<uint8_t>(128 * s.SoundOn + 64 * s.MusicOn + 16 * s.Difficulty + s.WaitSetting);
}
constexpr RecordSettings UnpackSettings(uint8_t b) {
    return {(b & 128) != 0, (b & 64) != 0, static_cast<uint8_t>((b & 48) / 16), static_cast<uint8_t>(b & 15)};
}

// Nothing unless bytes is exactly one record. The settings come back in range (difficulty 0..2,
// wait 0..10), so no table is indexed out of range by a hand-edited or damaged file.
std::optional<RecordData> ParseRecord(std::span<const uint8_t> bytes);
std::vector<uint8_t> FormatRecord(const RecordData& record);
// Every list 100000 down to 20000 with the default names, settings 212, achievements none.
RecordData DefaultRecord();
