#pragma once
// A started game on the headless machine, driven through its menus with typed keys, as a player
// would: each key is typed, acted on in one frame, and followed by a quiet frame so a screen that
// was just handed over to has entered before the next key.
#include <fstream>
#include <string>

#include "TestGame.h"
#include "platform/VirtualKeys.h"

// A record file with the default settings, zero scores and the given achievement bytes.
inline void WriteRecord(const std::string& path, uint8_t unlockA, uint8_t unlockB, uint8_t settings = 212) {
    std::string bytes(843, '\0');
    bytes[480] = static_cast<char>(unlockA);
    bytes[481] = static_cast<char>(settings);
    bytes[842] = static_cast<char>(unlockB);
    std::ofstream(path, std::ios::binary) << bytes;
}

// Whether the 24 x 24 cell of a bitmap-font character centred on (x, y) shows that glyph, as
// drawn over black.
inline bool CellShows(const Game& g, int x, int y, char c) {
    const int glyph = c == ' ' ? 29 : (c >= '0' && c <= '9') ? 30 + (c - '0') : c - 'A';
    for (int dy = 0; dy < 24; ++dy)
        for (int dx = 0; dx < 24; ++dx)
            if (g.Picture1.Pixel(x - 12 + dx, y - 12 + dy) !=
                g.PicStr.Pixel(24 * (glyph % 10) + dx, 24 * (glyph / 10) + dy))
                return false;
    return true;
}

struct MenuDriver {
    explicit MenuDriver(uint64_t seed = 1) : t(seed) {}

    // Starts the program into the title's first frame, with a record holding these achievements.
    bool Start(uint8_t unlockA = 0, uint8_t unlockB = 0) {
        WriteRecord(g.RecordPath, unlockA, unlockB);
        if (!g.StartUp()) return false;
        g.RunOneFrame();
        return true;
    }
    void Type(int vk, int times = 1) {
        for (int i = 0; i < times; ++i) {
            t.host.TapKey(vk);
            g.RunOneFrame();
            g.RunOneFrame();
        }
    }
    std::string Screen() const { return g.Screens.Current() ? g.Screens.Current()->Name() : ""; }
    // Runs frames until the named screen is current; false if it is not within the limit.
    bool RunUntil(const std::string& screen, int limit = 2000) {
        for (int i = 0; i < limit && Screen() != screen; ++i)
            if (!g.RunOneFrame()) break;
        return Screen() == screen;
    }
    // The music file opened last ("" if none).
    std::string LastTrack() const {
        const auto& sent = t.host.Audio.Commands;
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if (it->rfind("Open \"", 0) != 0) continue;
            const size_t slash = it->find_last_of('/');
            return it->substr(slash + 1, it->find('"', slash) - slash - 1);
        }
        return "";
    }

    // From the title's first frame: skip the reveal, choose OPTION.
    void ToOptions() {
        Type(Key::Z);
        Type(Key::Down);
        Type(Key::Z);
    }
    // From the title's first frame, with OTANOSHIMI unlocked.
    void ToExtraOptions() {
        ToOptions();
        Type(Key::Down, 5);
        Type(Key::Z);
    }
    // From the title's first frame: skip the reveal, GAME START, the ship the selection offers.
    void StartGameFromTitle() { Type(Key::Z, 3); }
    // Plays on until the ship has flown in and is in control.
    void UntilShipArrives() {
        for (int i = 0; i < 300 && !(g.Player.Arrived && g.Player.StateTimer == 0); ++i) g.RunOneFrame();
    }

    TestGame t;
    Game& g = t.game;
};
