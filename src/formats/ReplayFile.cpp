/*
 * Encodes and decodes replay files. Writer appends little-endian integers and LEB128 counts.
 * Reader reads them within a span, keeps the first fault and returns 0 for every later read, so a
 * parse can run a whole block and test Ok once. FormatReplay writes the magic, version, start,
 * frame count, rankings, checkpoints and runs, and ParseReplay reads them back in the same order,
 * checking each value's range and the ordering of rankings and checkpoints. AppendRun builds runs
 * and RunReader walks them; ParseReplay also uses RunReader to prove the runs cover exactly the
 * frame count.
 */
#include "formats/ReplayFile.h"

namespace {

constexpr uint8_t kMagic[4] = {'K', 'V', 'X', 'R'};

// Frame flags of a run.
enum : uint8_t { kFocusLost = 1, kStick = 2, kKeys = 4, kTyped = 8 };

// ReadCarry and ReadFrame refuse any history entry or typed key outside 13..121.
bool Typable(int vk) {
    return vk >= 13 && vk <= 121; // the codes the key history keeps
}

class Writer {
  public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    void U8(uint8_t v) { out_.push_back(v); }
    void U16(uint16_t v) { Le(v, 2); }
    void U32(uint32_t v) { Le(v, 4); }
    void U64(uint64_t v) { Le(v, 8); }
    // LEB128, low seven bits first, with the top bit marking that more bytes follow: 300 is
    // written as 0xAC 0x02.
    void Varint(uint32_t v) {
        while (v >= 0x80) {
            out_.push_back(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        out_.push_back(static_cast<uint8_t>(v));
    }

  private:
    void Le(uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::vector<uint8_t>& out_;
};

// Reads within its bytes only; the first fault sticks and every later read gives 0.
class Reader {
  public:
    explicit Reader(std::span<const uint8_t> bytes, size_t at = 0) : bytes_(bytes), at_(at) {}
    uint8_t U8() { return static_cast<uint8_t>(Le(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Le(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Le(4)); }
    uint64_t U64() { return Le(8); }
    uint32_t Varint() {
        uint32_t v = 0;
        // At most five bytes are read, and the fifth may use only its low four bits, so the value
        // fits 32 bits. Reading 0xAC 0x02 gives 44 + (2 << 7) = 300.
        for (int shift = 0; shift < 35; shift += 7) {
            const uint8_t b = U8();
            if (!ok_) return 0;
            if (shift == 28 && b > 0x0F) return Fail("a repeat count is out of range");
            v |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        return Fail("a repeat count is out of range");
    }
    // A value that must be at most max.
    uint8_t Small(uint8_t max, const char* what) {
        const uint8_t v = U8();
        // The value is returned even when out of range; callers check Ok rather than the value.
        if (ok_ && v > max) Fail(std::string(what) + " is out of range");
        return v;
    }
    bool Flag(const char* what) { return Small(1, what) != 0; }
    // Returns 0 so a read can end with return Fail(...). Only the first reason is kept.
    uint32_t Fail(std::string why) {
        if (ok_) why_ = std::move(why);
        ok_ = false;
        return 0;
    }
    bool Ok() const { return ok_; }
    bool AtEnd() const { return at_ == bytes_.size(); }
    size_t Left() const { return bytes_.size() - at_; }
    size_t At() const { return at_; }
    const std::string& Why() const { return why_; }

  private:
    uint64_t Le(int n) {
        if (!ok_) return 0;
        // A short read fails without moving at_, so At still points where the fault was.
        if (Left() < static_cast<size_t>(n)) {
            Fail("it is cut short");
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(bytes_[at_ + i]) << (8 * i);
        at_ += static_cast<size_t>(n);
        return v;
    }
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool ok_ = true;
    std::string why_;
};

// The field order here is the file format, and ReadCarry reads the same fields in the same order.
void WriteCarry(Writer& w, const ReplayCarry& c) {
    for (uint64_t word : c.Rng) w.U64(word);
    w.U8(c.UnlockFlags);
    w.U8(c.UnlockFlags2);
    w.U8(c.StagePhase);
    for (uint8_t k : c.KeyHistory) w.U8(k);
    w.U8(c.KeyRecording);
    w.U8(c.JoyLatch);
    w.U8(c.JoyHeldNow);
    w.U8(c.JoyHeldBefore);
    w.U8(c.JoyLookAge);
}

ReplayCarry ReadCarry(Reader& r) {
    ReplayCarry c;
    for (uint64_t& word : c.Rng) word = r.U64();
    // A generator state of four zero words is refused. The check runs only if all four words were
    // read.
    if (r.Ok() && c.Rng == std::array<uint64_t, 4>{}) r.Fail("its random generator is empty");
    c.UnlockFlags = r.U8();
    c.UnlockFlags2 = r.U8();
    c.StagePhase = r.Small(5, "a stage phase");
    for (uint8_t& k : c.KeyHistory) {
        k = r.U8();
        // A zero entry is accepted, so unused places in the history may stay 0.
        if (r.Ok() && k != 0 && !Typable(k)) r.Fail("a typed key is out of range");
    }
    c.KeyRecording = r.Flag("a switch");
    c.JoyLatch = r.Flag("a switch");
    c.JoyHeldNow = r.Small(63, "the stick");
    c.JoyHeldBefore = r.Small(63, "the stick");
    c.JoyLookAge = r.Small(2, "the stick's age");
    return c;
}

void WriteStart(Writer& w, const ReplayStart& s) {
    // Nine settings bytes, then two switches, three faces and the carry; ReadStart follows this
    // order.
    for (uint8_t v : {s.Ship, s.Mode, s.Difficulty, s.StartStage, s.WaitSetting, s.ExtraFlagsA, s.ExtraFlagsB,
                      s.SpeedSetting, s.ShotRangeSetting})
        w.U8(v);
    w.U8(s.BackgroundOff);
    w.U8(s.JoystickEnabled);
    for (uint8_t f : s.SlotFace) w.U8(f);
    WriteCarry(w, s.Carry);
}

ReplayStart ReadStart(Reader& r) {
    ReplayStart s;
    s.Ship = r.Small(3, "the ship");
    s.Mode = r.Small(1, "the mode");
    s.Difficulty = r.Small(2, "the difficulty");
    s.StartStage = r.U8(); // the game checks it against its stages
    if (r.Ok() && s.StartStage == 0) r.Fail("the start stage is out of range");
    s.WaitSetting = r.Small(10, "the wait setting");
    s.ExtraFlagsA = r.U8();
    s.ExtraFlagsB = r.U8();
    s.SpeedSetting = r.U8();
    s.ShotRangeSetting = r.U8();
    s.BackgroundOff = r.Flag("a switch");
    s.JoystickEnabled = r.Flag("a switch");
    for (uint8_t& f : s.SlotFace) f = r.Small(3, "a face");
    s.Carry = ReadCarry(r);
    return s;
}

// One frame's input, as AppendRun writes it.
FrameInput ReadFrame(Reader& r) {
    FrameInput f;
    const uint8_t flags = r.U8();
    if (!r.Ok()) return f;
    // Any bit outside the four known flags counts as damage.
    if (flags & ~(kFocusLost | kStick | kKeys | kTyped)) {
        r.Fail("a frame is damaged");
        return f;
    }
    f.FocusLost = (flags & kFocusLost) != 0;
    if (flags & kStick) {
        f.StickState = r.U8();
        const uint8_t x = f.StickState & 3, y = (f.StickState >> 2) & 3;
        // The byte must carry Read, keep bit 0x40 clear and have each axis zone at most 2, as
        // FromReading makes it. For example, 0x96 (Read, x high, y middle, button 1) passes.
        if (r.Ok() && (!(f.StickState & Stick::Read) || (f.StickState & 0x40) || x > 2 || y > 2))
            r.Fail("a stick reading is damaged");
    }
    if (flags & kKeys) {
        // The stored count is one less than the number of keys, so 1..256 keys fit in one byte.
        // Keys must come in strictly rising order with state 1 (held), 2 (pressed) or 3 (both), as
        // AppendRun writes them.
        const int n = r.U8() + 1;
        int last = -1;
        for (int i = 0; i < n && r.Ok(); ++i) {
            const int vk = r.U8();
            const uint8_t state = r.U8();
            if (!r.Ok()) break;
            if (vk <= last || state == 0 || state > 3) {
                r.Fail("a frame's keys are damaged");
                break;
            }
            last = vk;
            f.Held[vk] = (state & 1) != 0;
            f.Pressed[vk] = (state & 2) != 0;
        }
    }
    if (flags & kTyped) {
        f.TypedCount = r.U8();
        // A frame holds between 1 and kMaxTypedPerFrame typed keys, each within Typable's range.
        if (r.Ok() && (f.TypedCount == 0 || f.TypedCount > kMaxTypedPerFrame))
            r.Fail("a frame's typed keys are damaged");
        for (int i = 0; i < f.TypedCount && r.Ok(); ++i) {
            f.Typed[i] = r.U8();
            if (r.Ok() && !Typable(f.Typed[i])) r.Fail("a typed key is out of range");
        }
    }
    return f;
}

} // namespace

namespace Stick {
uint8_t FromReading(int32_t x, int32_t y, bool button1, bool button2) {
    // The game's tests: below 10000 is one end, from 51000 the other.
    auto zone = [](int32_t v) -> uint8_t { return v / 1000 < 10 ? 0 : (v / 1000 > 50 ? 2 : 1); };
    return static_cast<uint8_t>(Read | zone(x) | zone(y) << 2 | (button1 ? Button1 : 0) |
                                (button2 ? Button2 : 0));
}

void ToReading(uint8_t stick, uint32_t& x, uint32_t& y, bool& button1, bool& button2) {
    constexpr uint32_t kAt[3] = {0, 32767, 65535};
    // FromReading never makes zone 3; the clamp maps it to the high end like 2.
    x = kAt[std::min(stick & 3, 2)];
    y = kAt[std::min((stick >> 2) & 3, 2)];
    button1 = (stick & Button1) != 0;
    button2 = (stick & Button2) != 0;
}
} // namespace Stick

void AppendRun(std::vector<uint8_t>& runs, uint32_t count, const FrameInput& f) {
    Writer w(runs);
    w.Varint(count);
    // Each part is written only when present. A zero StickState, no keys or no typed keys leave
    // that part's flag clear and its bytes out.
    const bool keys = f.Held.any() || f.Pressed.any();
    w.U8(static_cast<uint8_t>((f.FocusLost ? kFocusLost : 0) | (f.StickState ? kStick : 0) |
                              (keys ? kKeys : 0) | (f.TypedCount ? kTyped : 0)));
    if (f.StickState) w.U8(f.StickState);
    if (keys) {
        // A key both held and pressed counts once. n is at least 1 here, so n - 1 fits a byte for
        // up to 256 keys.
        const size_t n = (f.Held | f.Pressed).count();
        w.U8(static_cast<uint8_t>(n - 1));
        for (int vk = 0; vk < 256; ++vk)
            if (f.Held[vk] || f.Pressed[vk]) {
                w.U8(static_cast<uint8_t>(vk));
                w.U8(static_cast<uint8_t>((f.Held[vk] ? 1 : 0) | (f.Pressed[vk] ? 2 : 0)));
            }
    }
    if (f.TypedCount) {
        w.U8(f.TypedCount);
        for (int i = 0; i < f.TypedCount; ++i) w.U8(f.Typed[i]);
    }
}

bool RunReader::Next(uint32_t& count, FrameInput& input, std::string& why) {
    // A fresh Reader starts at at_ on each call, and at_ moves only on success.
    if (at_ >= bytes_.size()) return false;
    Reader r(bytes_, at_);
    count = r.Varint();
    if (r.Ok() && count == 0) r.Fail("a run of no frames");
    input = ReadFrame(r);
    if (!r.Ok()) {
        why = r.Why();
        // On damage the position jumps to the end, so every later call returns false without
        // setting why again.
        at_ = bytes_.size();
        return false;
    }
    at_ = r.At();
    return true;
}

std::vector<uint8_t> FormatReplay(const ReplayData& d) {
    // The magic goes in first, and the Writer then appends to the same vector.
    std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
    Writer w(out);
    w.U16(kReplayVersion);
    WriteStart(w, d.Start);
    w.U32(d.Frames);
    // The count is narrowed to 16 bits; ParseReplay accepts only 1..kMaxReplayMarks.
    w.U16(static_cast<uint16_t>(d.Marks.size()));
    for (const ReplayMark& m : d.Marks) {
        w.U32(m.Frame);
        w.U64(m.Hash);
        w.U32(static_cast<uint32_t>(m.Score));
        w.U8(m.Ship);
        // One byte tells whether a carry follows; ParseReplay reads it back through Flag.
        w.U8(m.After.has_value());
        if (m.After) WriteCarry(w, *m.After);
    }
    w.U32(static_cast<uint32_t>(d.Checkpoints.size()));
    for (const ReplayCheckpoint& c : d.Checkpoints) {
        w.U32(c.Frame);
        w.U64(c.Hash);
    }
    // The runs are appended already encoded and reach to the end of the file.
    out.insert(out.end(), d.Runs.begin(), d.Runs.end());
    return out;
}

ReplayParse ParseReplay(std::span<const uint8_t> bytes) {
    ReplayParse result;
    auto fail = [&](std::string why) {
        result.Why = std::move(why);
        return result;
    };
    // Six bytes cover the magic and the version, so the version read below cannot fail.
    if (bytes.size() < 6 || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
        return fail("it is not a replay of this game");
    Reader r(bytes, 4);
    const uint16_t version = r.U16();
    // For example, version 2 gives "it was written by a newer version of the game (replay format
    // 2, this game reads 1)".
    if (version != kReplayVersion)
        return fail("it was written by " + std::string(version > kReplayVersion ? "a newer" : "another") +
                    " version of the game (replay format " + std::to_string(version) + ", this game reads " +
                    std::to_string(kReplayVersion) + ")");
    ReplayData d;
    d.Start = ReadStart(r);
    d.Frames = r.U32();
    if (r.Ok() && d.Frames > kMaxReplayFrames) r.Fail("it is longer than any game this game keeps");
    const uint16_t marks = r.U16();
    // At least one ranking is needed, since the last one marks where the replay ends.
    if (r.Ok() && (marks == 0 || marks > kMaxReplayMarks)) r.Fail("its rankings are damaged");
    for (int i = 0; i < marks && r.Ok(); ++i) {
        ReplayMark m;
        m.Frame = r.U32();
        m.Hash = r.U64();
        m.Score = static_cast<int32_t>(r.U32());
        m.Ship = r.Small(3, "the ship");
        if (r.Flag("a switch")) m.After = ReadCarry(r);
        const bool last = i == marks - 1;
        // Rankings must rise strictly in frame and stay within the frame count. Every ranking but
        // the last carries After; the last has none and sits exactly at the frame count.
        const bool ordered = d.Marks.empty() || m.Frame > d.Marks.back().Frame;
        if (r.Ok() &&
            (!ordered || m.Frame > d.Frames || m.After.has_value() == last || (last && m.Frame != d.Frames)))
            r.Fail("its rankings are damaged");
        d.Marks.push_back(m);
    }
    const uint32_t checkpoints = r.U32();
    // Each takes 12 bytes: a count the file cannot hold is damage, not a reason to allocate.
    if (r.Ok() && checkpoints > r.Left() / 12) r.Fail("it is cut short");
    for (uint32_t i = 0; i < checkpoints && r.Ok(); ++i) {
        ReplayCheckpoint c{r.U32(), r.U64()};
        // Checkpoint frames must rise strictly and must not pass the frame count.
        if (r.Ok() &&
            ((!d.Checkpoints.empty() && c.Frame <= d.Checkpoints.back().Frame) || c.Frame > d.Frames))
            r.Fail("its checkpoints are damaged");
        d.Checkpoints.push_back(c);
    }
    // Any fault from the fixed fields above surfaces here with its first reason.
    if (!r.Ok()) return fail(r.Why());

    // The runs must add up to the frame count exactly.
    const std::span<const uint8_t> runs = bytes.subspan(r.At());
    RunReader reader(runs);
    // The total is 64-bit, so adding 32-bit counts cannot wrap. The loop stops as soon as the sum
    // passes the frame count.
    uint64_t total = 0;
    uint32_t count = 0;
    FrameInput input;
    std::string why;
    while (reader.Next(count, input, why)) {
        total += count;
        if (total > d.Frames) return fail("its input is longer than its frame count");
    }
    // Only damaged bytes set why, and they end the loop early; an empty why means the runs simply
    // ran out.
    if (!why.empty()) return fail(why);
    if (total != d.Frames) return fail("its input is shorter than its frame count");
    // Runs are kept encoded, so playing the replay walks them again with a RunReader.
    d.Runs.assign(runs.begin(), runs.end());
    result.Data = std::move(d);
    return result;
}
