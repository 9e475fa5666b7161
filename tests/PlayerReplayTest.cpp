#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "MenuDriver.h"
#include "core/ReplayWatch.h"
#include "core/StateDump.h"
#include "input/InputPlayback.h"
#include "resources/ReplayFile.h"

namespace fs = std::filesystem;

namespace {

// From the title's first frame through the menus into a game, as a player starts one.
void StartFromMenus(MenuDriver& d, int ship, int mode) {
    d.Type(Key::Z); // the reveal
    if (mode == 1) d.Type(Key::Down, 2);
    d.Type(Key::Z);
    ASSERT_EQ(d.Screen(), "ship selection");
    for (int s = 1; s > ship; --s) d.Type(Key::Left);
    for (int s = 1; s < ship; ++s) d.Type(Key::Right);
    d.Type(Key::Z);
    ASSERT_EQ(d.Screen(), "play");
    ASSERT_TRUE(d.g.Recorder.Recording());
}

// Keys a restless player holds: always firing, swaying, now and then a special, one pause.
std::set<int> PlayerKeys(long long f) {
    std::set<int> keys = {Key::Z, (f / 37) % 2 ? Key::Left : Key::Right};
    if ((f / 53) % 3 == 0) keys.insert(Key::Up);
    if (f % 151 == 0) keys.insert(Key::X);
    if (f == 90 || f == 96) keys.insert(Key::Shift);
    return keys;
}

struct Recorded {
    std::vector<ReplayData> Replays; // one per ranking reached, in order
};

// Plays until the game is back at the title. At the continue screen the offer is taken while
// `continues` lasts; each ranking leaves the replay of the game so far.
Recorded PlayGame(MenuDriver& d, int continues, bool loseFocus = false) {
    Recorded r;
    Game& g = d.g;
    for (long long f = 0; f < 20000 && d.Screen() != "title"; ++f) {
        const auto replay = g.Recorder.Replay(); // there is one while a ranking runs
        if (replay && (r.Replays.empty() || r.Replays.back().Marks.size() != replay->Marks.size()))
            r.Replays.push_back(*replay);
        if (d.Screen() == "continue") {
            d.t.host.HoldKeys({});
            if (continues > 0 && g.Continue.CountFrame == 20) {
                --continues;
                d.t.host.TapKey(Key::Z);
            }
        } else {
            d.t.host.HoldKeys(PlayerKeys(f));
        }
        if (loseFocus && f == 200) d.t.host.LoseFocus();
        if (loseFocus && f == 230) d.t.host.TapKey(Key::Shift);
        if (!g.RunOneFrame()) break;
    }
    return r;
}

struct Watched {
    InputPlayback::Outcome Result = InputPlayback::Outcome::Running;
    int32_t Score = 0;
    std::string Notice;
};

Watched Watch(const ReplayData& replay) {
    TempFolder temp;
    HeadlessPlatform host;
    Watched w;
    const auto game = MakeReplayGame(host, KORVAXION_GAME_DIR, (temp / "Record.dat").string(), replay);
    if (!game) return w;
    for (int f = 0; f < 40000 && game->Playback->Result == InputPlayback::Outcome::Running; ++f)
        if (!game->RunOneFrame()) break;
    game->RunOneFrame(); // the end screen says what came of it
    w.Result = game->Playback->Result;
    w.Score = game->Score;
    w.Notice = host.ReplayNotice;
    EXPECT_FALSE(fs::exists(temp / "Record.dat")) << "a replay never writes the record";
    return w;
}

} // namespace

// Every ship in both modes, started from the menus: the game played back from its recording
// reaches each ranking at the same frame, with the same state and score. The normal games go
// through the continue screen, one taking the offer (its ranking and the game after it are in the
// replay), one letting it run out; one is the second game of the program, so nothing the first
// game left behind may matter.
TEST(PlayerReplays, APlayedBackGameReachesTheRecordedEnd) {
    struct Case {
        int Ship, Mode, Continues;
        bool SecondGame, LoseFocus;
    };
    const Case cases[] = {
        {0, 0, 1, false, true}, {1, 1, 0, false, false}, {2, 0, 0, true, false}, {3, 1, 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("ship " + std::to_string(c.Ship) + " mode " + std::to_string(c.Mode));
        MenuDriver d(7 + c.Ship);
        ASSERT_TRUE(d.Start(2 | 64)); // boss mode and the fourth ship unlocked
        if (c.SecondGame) {
            StartFromMenus(d, (c.Ship + 1) % 4, 1 - c.Mode);
            PlayGame(d, 1);
            ASSERT_EQ(d.Screen(), "title");
            d.g.RunOneFrame(); // the title's first frame
        }
        StartFromMenus(d, c.Ship, c.Mode);
        const Recorded r = PlayGame(d, c.Continues, c.LoseFocus);
        ASSERT_EQ(r.Replays.size(), c.Mode == 0 ? 1u + c.Continues : 1u);
        for (const ReplayData& replay : r.Replays) {
            const ReplayParse again = ParseReplay(FormatReplay(replay));
            ASSERT_TRUE(again.Data) << again.Why;
            const Watched w = Watch(*again.Data);
            EXPECT_EQ(w.Result, InputPlayback::Outcome::Matched) << w.Notice;
            EXPECT_EQ(w.Score, replay.Marks.back().Score);
            EXPECT_NE(w.Notice.find("SCORE " + std::to_string(w.Score)), std::string::npos) << w.Notice;
        }
    }
}
