#pragma once
// Every file the game reads is read whole, through here, and bounded: each kind of file has a size
// cap, and a folder, a device or a read error in its place is a fault with a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ContentFault { None, Missing, NotAFile, TooLarge, Unreadable };

struct ContentFile {
    std::vector<uint8_t> Bytes;
    ContentFault Fault = ContentFault::None;
    std::string Why; // the reason, to follow "cannot be used: " in a message
    bool Ok() const { return Fault == ContentFault::None; }
};

// Far above anything the game ships, far below what would hurt to hold in memory.
namespace ContentCap {
constexpr size_t Sheet = 16u << 20;
constexpr size_t Stage = 1u << 20;
constexpr size_t Sound = 8u << 20; // some 45 seconds of CD-quality stereo
constexpr size_t Music = 4u << 20;
constexpr size_t RenderedMusic = 32u << 20; // a track rendered to sound ahead of time (web page)
constexpr size_t Font = 64u << 20;
constexpr size_t SoundFont = 256u << 20;
constexpr size_t Replay = 32u << 20;         // the longest game the recorder keeps
constexpr size_t DesktopSetting = 64u << 10; // a desktop's own small text file, like user-dirs.dirs
constexpr size_t Settings = 64u << 10;       // the player's settings.ini
} // namespace ContentCap

// Reads the whole file at path if it is an ordinary file of at most maxBytes bytes. Never waits on
// a pipe or a device.
ContentFile ReadContentFile(const std::string& path, size_t maxBytes);
