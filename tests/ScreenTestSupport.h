#pragma once
// Driving the screens outside play on the headless machine: typed keys, the current screen, and
// the music last opened.
#include <string>

#include "TestGame.h"
#include "platform/VirtualKeys.h"

inline std::string ScreenName(const Game& g) {
    return g.Screens.Current() ? g.Screens.Current()->Name() : "";
}

// Types a key, runs the frame that acts on it, and one quiet frame after it (so a screen that
// was handed over to has entered before the next key).
inline void Type(TestGame& t, int key, int times = 1) {
    for (int i = 0; i < times; ++i) {
        t.host.TapKey(key);
        t.game.RunOneFrame();
        t.game.RunOneFrame();
    }
}

// Runs frames until the named screen is current; false if it is not within the limit.
inline bool RunUntilScreen(Game& g, const std::string& name, int limit = 2000) {
    for (int i = 0; i < limit && ScreenName(g) != name; ++i)
        if (!g.RunOneFrame()) break;
    return ScreenName(g) == name;
}

// The file the music device opened last ("" if none).
inline std::string LastTrack(const TestGame& t) {
    for (auto it = t.host.Audio.Commands.rbegin(); it != t.host.Audio.Commands.rend(); ++it) {
        const size_t open = it->find("Open \"");
        if (open == std::string::npos) continue;
        const size_t slash = it->find_last_of('/');
        const size_t end = it->find('"', open + 6);
        return it->substr(slash + 1, end - slash - 1);
    }
    return "";
}
