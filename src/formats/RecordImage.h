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

// Nothing unless bytes is exactly one record. The settings come back in range (difficulty 0..2,
// wait 0..10), so no table is indexed out of range by a hand-edited or damaged file.
std::optional<RecordData> ParseRecord(std::span<const uint8_t> bytes);
std::vector<uint8_t> FormatRecord(const RecordData& record);
// Every list 100000 down to 20000 with the default names, settings 212, achievements none.
RecordData DefaultRecord();
