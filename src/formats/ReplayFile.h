#pragma once
// A player's replay file: how a game was started, the input of every frame as runs of unchanged
// input, and the state hashes the game reached, so playing it back can tell whether it went the
// same way. The file is untrusted input: ParseReplay checks every count, length and value.
//
// Layout, little-endian: "KVXR", format version (u16), the start (ReplayStart), the frame count
// (u32), the rankings reached (u16 count, ReplayMark each), the checkpoints (u32 count, frame and
// hash each), then the runs (u32 count; each a repeat count as LEB128 and one frame's input) to
// the end of the file.
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

constexpr uint16_t kReplayVersion = 1;
// Some days of play; a longer game is not kept.
constexpr uint32_t kMaxReplayFrames = 1u << 24;
constexpr size_t kMaxReplayMarks = 4096;
constexpr size_t kMaxReplayRunBytes = 24u << 20;
constexpr size_t kMaxTypedPerFrame = 10; // the key history holds no more

// The stick as the game tests it: each axis in one of its three zones, two buttons.
namespace Stick {
enum : uint8_t {
    Read = 0x80, // the game read the stick in this frame
    XLow = 0x00,
    XMid = 0x01,
    XHigh = 0x02,
    YLow = 0x00,
    YMid = 0x04,
    YHigh = 0x08,
    Button1 = 0x10,
    Button2 = 0x20,
};
uint8_t FromReading(int32_t x, int32_t y, bool button1, bool button2);
// A reading that passes the same tests: 0, 32767 or 65535 per axis.
void ToReading(uint8_t stick, uint32_t& x, uint32_t& y, bool& button1, bool& button2);
} // namespace Stick

// One frame's input as the game saw it: each key at its first look in the frame (down, pressed
// since the look before), the stick at its first read, a lost focus, and the keys typed.
struct FrameInput {
    std::bitset<256> Held, Pressed;
    uint8_t StickState = 0; // 0: not read in this frame
    bool FocusLost = false;
    uint8_t TypedCount = 0;
    std::array<uint8_t, kMaxTypedPerFrame> Typed{};
    bool operator==(const FrameInput&) const = default;
};

// What the input routines and the random generator carry from one frame to the next, outside
// the play state a game starts afresh.
struct ReplayCarry {
    std::array<uint64_t, 4> Rng{};
    uint8_t UnlockFlags = 0, UnlockFlags2 = 0;
    uint8_t StagePhase = 0;
    std::array<uint8_t, 10> KeyHistory{};
    bool KeyRecording = false;
    bool JoyLatch = false;
    uint8_t JoyHeldNow = 0, JoyHeldBefore = 0;
    uint8_t JoyLookAge = 2; // loop frames since a menu last read the stick: 0, 1, or 2 for more
    bool operator==(const ReplayCarry&) const = default;
};

struct ReplayStart {
    uint8_t Ship = 0, Mode = 0, Difficulty = 1, StartStage = 1, WaitSetting = 4;
    uint8_t ExtraFlagsA = 0, ExtraFlagsB = 0, SpeedSetting = 0, ShotRangeSetting = 0;
    bool BackgroundOff = false, JoystickEnabled = false;
    std::array<uint8_t, 3> SlotFace{};
    ReplayCarry Carry;
    bool operator==(const ReplayStart&) const = default;
};

// A ranking the game reached: after Frame frames, with this score in the list of this ship. Every
// ranking but the last returned to the game (a continue): After is what it left behind.
struct ReplayMark {
    uint32_t Frame = 0;
    uint64_t Hash = 0;
    int32_t Score = 0;
    uint8_t Ship = 0;
    std::optional<ReplayCarry> After;
    bool operator==(const ReplayMark&) const = default;
};

struct ReplayCheckpoint {
    uint32_t Frame = 0;
    uint64_t Hash = 0;
    bool operator==(const ReplayCheckpoint&) const = default;
};

struct ReplayData {
    ReplayStart Start;
    uint32_t Frames = 0;
    std::vector<ReplayMark> Marks; // at least one; the last is where the replay ends
    std::vector<ReplayCheckpoint> Checkpoints;
    std::vector<uint8_t> Runs; // encoded, checked by ParseReplay
    bool operator==(const ReplayData&) const = default;
};

struct ReplayParse {
    std::optional<ReplayData> Data;
    std::string Why; // when there is no data: to follow "cannot be used: "
};

ReplayParse ParseReplay(std::span<const uint8_t> bytes);
// Reads and parses a replay file (ReplayKeeping.cpp).
ReplayParse ReadReplayFile(const std::string& path);
std::vector<uint8_t> FormatReplay(const ReplayData& replay);

// Appends a run of count frames of this input.
void AppendRun(std::vector<uint8_t>& runs, uint32_t count, const FrameInput& input);

// Walks the runs of a replay frame by frame.
class RunReader {
  public:
    explicit RunReader(std::span<const uint8_t> runs) : bytes_(runs) {}
    // The next run; false at the end, or with why set when the bytes are damaged.
    bool Next(uint32_t& count, FrameInput& input, std::string& why);

  private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};
