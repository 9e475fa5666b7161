#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "MenuDriver.h"
#include "core/ReplayWatch.h"
#include "core/StateDump.h"
#include "formats/RecordImage.h"
#include "formats/ReplayFile.h"
#include "input/InputPlayback.h"
#include "screens/Screens.h"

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
        if (d.Screen() == "name entry") {
            d.t.host.HoldKeys({});
            if (f % 2 == 0) d.t.host.TapKey(Key::Z); // AAA
        } else if (d.Screen() == "continue") {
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

namespace {
// The replays of one short game from the menus: ship 1, normal, no continue.
ReplayData ShortGame() {
    MenuDriver d(3);
    EXPECT_TRUE(d.Start());
    StartFromMenus(d, 1, 0);
    const Recorded r = PlayGame(d, 0);
    EXPECT_EQ(r.Replays.size(), 1u);
    return r.Replays.empty() ? ReplayData{} : r.Replays.front();
}
} // namespace

// Played back by a game that goes differently (another build), or edited to claim another score
// or ship than its game reached, the replay says so where it notices, at a checkpoint or at the
// ranking, and shows no ending of its own.
TEST(PlayerReplays, AGameThatGoesDifferentlySaysSo) {
    const ReplayData recorded = ShortGame();
    ASSERT_GE(recorded.Checkpoints.size(), 2u);
    struct Case {
        const char* What;
        void (*Change)(ReplayData&);
        std::string Where;
    };
    const Case cases[] = {
        {"another start", [](ReplayData& r) { r.Start.Carry.Rng[0] ^= 1; }, "frame 256"},
        {"a checkpoint", [](ReplayData& r) { r.Checkpoints[1].Hash ^= 1; }, "frame 512"},
        {"the end", [](ReplayData& r) { r.Marks.back().Hash ^= 1; },
         "frame " + std::to_string(recorded.Frames)},
        {"the score", [](ReplayData& r) { r.Marks.back().Score = INT32_MIN; },
         "frame " + std::to_string(recorded.Frames)},
        {"the ship", [](ReplayData& r) { r.Marks.back().Ship ^= 2; },
         "frame " + std::to_string(recorded.Frames)},
    };
    for (const Case& c : cases) {
        ReplayData replay = recorded;
        c.Change(replay);
        const Watched w = Watch(replay);
        EXPECT_EQ(w.Result, InputPlayback::Outcome::Differs) << c.What;
        EXPECT_NE(w.Notice.find("DOES NOT MATCH"), std::string::npos) << c.What << ": " << w.Notice;
        EXPECT_NE(w.Notice.find(c.Where + "."), std::string::npos) << c.What << ": " << w.Notice;
        EXPECT_EQ(w.Notice.find("SCORE"), std::string::npos) << c.What;
    }
}

// A score entering a list takes the replay of its game to its place; the replays below move down
// with their scores and the one pushed off the list is gone. A score without a recording of its
// own leaves its place without a replay.
TEST(PlayerReplays, AReplayMovesWithItsPlaceAndTheLastIsPushedOff) {
    TestGame t;
    Game& g = t.game;
    g.ReplayFolder = (t.temp / "replays").string();
    g.Player.ShipType = 1;
    g.GameMode = 0;
    g.Difficulty = 2;
    const int list = 1 * 6 + 0 * 3 + 2;
    fs::create_directories(g.ReplayFolder);
    for (int r = 0; r < 5; ++r) {
        g.HighScores[list * 5 + r] = 500 - 100 * r;
        std::ofstream(g.ReplayPath(list, r)) << "old " << r;
    }
    auto held = [&](int rank) {
        std::ifstream in(g.ReplayPath(list, rank), std::ios::binary);
        if (!in) return std::string("none");
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const ReplayParse replay =
            ParseReplay({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
        return replay.Data ? "replay of " + std::to_string(replay.Data->Marks.back().Score) : bytes;
    };
    ReplayStart start;
    start.Carry = g.CaptureCarry();
    g.Recorder.Begin(start);
    g.Recorder.EndFrame();
    g.Recorder.ReachRanking(1, 350, 1, nullptr, nullptr);

    EXPECT_EQ(g.InsertHighScore(350), 2);
    EXPECT_EQ(fs::path(g.ReplayPath(list, 2)).filename(), "ship2-normal-hard-3.kvr");
    EXPECT_EQ((std::vector<std::string>{held(0), held(1), held(2), held(3), held(4)}),
              (std::vector<std::string>{"old 0", "old 1", "replay of 350", "old 2", "old 3"}));
    EXPECT_EQ(g.InsertHighScore(600), 0);
    EXPECT_EQ((std::vector<std::string>{held(0), held(1), held(2), held(3), held(4)}),
              (std::vector<std::string>{"none", "old 0", "old 1", "replay of 350", "old 2"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(g.ReplayFolder), fs::directory_iterator{}), 4)
        << "nothing else is left in the folder";
}

// A replay file is untrusted: whatever is wrong with it is named, and nothing is played.
TEST(PlayerReplays, ADamagedReplayFileIsNamedWithWhatIsWrong) {
    ReplayData replay;
    replay.Start.Carry.Rng = {1, 2, 3, 4};
    replay.Frames = 30;
    FrameInput fire;
    fire.Held.set(Key::Z);
    fire.Pressed.set(Key::Z);
    AppendRun(replay.Runs, 10, FrameInput{});
    AppendRun(replay.Runs, 20, fire);
    replay.Marks.push_back({30, 99, 1200, 1, std::nullopt});
    const std::vector<uint8_t> good = FormatReplay(replay);
    ASSERT_TRUE(ParseReplay(good).Data);
    EXPECT_EQ(*ParseReplay(good).Data, replay);

    auto with = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        b[at] = value;
        return b;
    };
    auto cut = [&](size_t length) { return std::vector<uint8_t>(good.begin(), good.begin() + length); };
    std::vector<uint8_t> longer = good;
    AppendRun(longer, 1, FrameInput{});
    struct Case {
        std::vector<uint8_t> Bytes;
        std::string Why;
    };
    const Case cases[] = {
        {{}, "it is not a replay of this game"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0}, "it is not a replay of this game"},
        {with(4, 2), "it was written by a newer version of the game (replay format 2, this game reads 1)"},
        {cut(20), "it is cut short"},
        {cut(good.size() - 1), "it is cut short"},
        {cut(good.size() - 5), "its input is shorter than its frame count"}, // the last run
        {longer, "its input is longer than its frame count"},
        {with(6, 9), "the ship is out of range"},
        {with(good.size() - 1, 0), "a frame's keys are damaged"}, // a key neither held nor pressed
    };
    for (const Case& c : cases) {
        const ReplayParse p = ParseReplay(c.Bytes);
        EXPECT_FALSE(p.Data) << c.Why;
        EXPECT_EQ(p.Why, c.Why);
    }

    // From the command line: the message names the file, its folder and what is wrong.
    TempFolder temp;
    const std::string path = (temp / "cut.kvr").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(good.data()), 20);
    HeadlessPlatform host;
    EXPECT_EQ(WatchReplayFile(host, KORVAXION_GAME_DIR, (temp / "Record.dat").string(), path), 1);
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0], "The replay file \"cut.kvr\" in the folder \"" + temp.String() +
                                  "\" cannot be used: it is cut short.");
    fs::create_directories(temp / "folder.kvr");
    EXPECT_EQ(WatchReplayFile(host, KORVAXION_GAME_DIR, "", (temp / "folder.kvr").string()), 1);
    EXPECT_NE(host.Errors.back().find("it is a folder"), std::string::npos) << host.Errors.back();
}

// From the high-score viewer: R lists the replays behind the table on screen, one is watched to
// the score of its place, Esc leaves it, and the list and the viewer come back with the keys.
TEST(PlayerReplays, TheViewerListsAndPlaysTheReplaysOfItsTable) {
    MenuDriver d(5);
    Game& g = d.g;
    g.ReplayFolder = (d.t.temp / "replays").string();
    ASSERT_TRUE(d.Start()); // every list empty: any score takes the first place
    StartFromMenus(d, 1, 0);
    PlayGame(d, 0);
    ASSERT_EQ(d.Screen(), "title");
    const int32_t best = g.HighScores[HighScoreIndex(1, 0, g.Difficulty)];
    ASSERT_GT(best, 0);
    ASSERT_TRUE(fs::exists(g.ReplayPath(1 * 6 + g.Difficulty, 0)));

    g.RunOneFrame();
    d.ToOptions();
    d.Type(Key::Down, 3); // HI SCORE
    d.Type(Key::Z);
    ASSERT_EQ(d.Screen(), "high scores");
    d.Type(Key::R);
    ASSERT_EQ(d.Screen(), "replay list");
    d.Type(Key::Z);
    ASSERT_EQ(d.Screen(), "watch");
    EXPECT_EQ(d.t.host.ReplayNotice, kReplayPlaying);
    for (int f = 0; f < 5000 && d.t.host.ReplayNotice == kReplayPlaying; ++f) g.RunOneFrame();
    EXPECT_EQ(d.t.host.ReplayNotice, "END OF REPLAY   SCORE " + std::to_string(best) + "\nEsc: leave");
    d.Type(Key::Escape);
    EXPECT_EQ(d.Screen(), "replay list");
    EXPECT_EQ(d.t.host.ReplayNotice, "");
    d.Type(Key::X);
    EXPECT_EQ(d.Screen(), "high scores");
    d.Type(Key::X); // without BOSS MODE a cancel leaves the viewer
    EXPECT_EQ(d.Screen(), "options");
}
