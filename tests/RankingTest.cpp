#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MenuDriver.h"
#include "core/Achievements.h"
#include "core/ExtraOptions.h"
#include "formats/RecordImage.h"

namespace {

std::string RecordBytes(const Game& g) {
    std::ifstream in(g.RecordPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The program started on a fresh record (the default lists: 100000 down to 20000).
bool StartFresh(MenuDriver& d) {
    std::filesystem::remove(d.g.RecordPath);
    if (!d.g.StartUp()) return false;
    d.g.RunOneFrame();
    return true;
}

// A game with this ship, mode and score ends: the ranking runs on top of the title.
void Rank(MenuDriver& d, int ship, int mode, int32_t score) {
    d.g.Player.ShipType = static_cast<int16_t>(ship);
    d.g.GameMode = static_cast<uint8_t>(mode);
    d.g.Score = score;
    d.g.RunRanking();
    d.g.RunOneFrame();
    d.g.RunOneFrame(); // a place: the name entry has started
}

// The third place of ship 1's boss-mode HARD list is being named.
void NameThirdPlace(MenuDriver& d) {
    ASSERT_TRUE(StartFresh(d));
    d.g.Difficulty = 2;
    Rank(d, 1, 1, 70000);
    ASSERT_EQ(d.Screen(), "name entry");
}

std::string NameAt(const Game& g, int index) {
    return std::string(g.HighScoreNames.begin() + 3 * index, g.HighScoreNames.begin() + 3 * index + 3);
}

} // namespace

// The score thresholds: the first bit of the mode's row that is still clear and whose score is
// reached is set, one bit per game; the fourth ship earns none.
TEST(Ranking, ScoreThresholdsSetTheFirstOpenBitOfTheRow) {
    struct Case {
        int mode, ship;
        uint8_t a, b; // before
        int32_t score;
        uint8_t wantA, wantB;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 2000000, 32, 0},       {1, 0, 32, 0, 2000000, 32, 1},
        {1, 0, 32, 1, 2000000, 32, 1 | 32}, {1, 0, 32, 33, 2000000, 32, 1 | 32 | 64},
        {1, 0, 32, 97, 2000000, 32, 97},    {1, 0, 0, 0, 999999, 0, 0},
        {1, 0, 0, 0, 1000000, 0, 64},       {1, 1, 0, 0, 2499999, 0, 1},
        {1, 2, 0, 0, 5000000, 32, 0},       {1, 2, 0, 0, 4999999, 0, 1},
        {0, 0, 0, 0, 1800000, 0, 2},        {0, 0, 0, 2, 1800000, 0, 2 | 4},
        {0, 1, 0, 0, 1500000, 0, 16},       {0, 2, 0, 0, 2500000, 0, 16},
        {0, 2, 0, 0, 3999999, 0, 8},        {0, 3, 0, 0, 9000000, 0, 0},
        {1, 3, 0, 0, 9000000, 0, 0},
    };
    for (const Case& c : cases) {
        MenuDriver d;
        ASSERT_TRUE(StartFresh(d));
        d.g.UnlockFlags = c.a;
        d.g.UnlockFlags2 = c.b;
        Rank(d, c.ship, c.mode, c.score);
        EXPECT_EQ(d.g.UnlockFlags, c.wantA)
            << "mode " << c.mode << " ship " << c.ship << " score " << c.score;
        EXPECT_EQ(d.g.UnlockFlags2, c.wantB)
            << "mode " << c.mode << " ship " << c.ship << " score " << c.score;
    }
}

// A place opens the name entry (saved later, when the game is over); no place saves at once, so
// a new achievement bit is on disk; any extra option keeps the game out of it all.
TEST(Ranking, APlaceOpensTheNameEntryAndExtraOptionsBlockEverything) {
    struct Case {
        const char* what;
        uint8_t extraA, extraB;
        int32_t score;
        const char* screen; // current after the ranking
        bool saved;
    };
    const Case cases[] = {
        {"a place", 0, 0, 1000000, "name entry", false},
        {"equal to the fifth: no place", 0, 0, 20000, "title", true},
        {"MACHINE GUN", 0, ExtraB::MachineGun, 9000000, "title", false},
        {"MISSLESS", ExtraA::Missless, 0, 9000000, "title", false},
    };
    for (const Case& c : cases) {
        MenuDriver d;
        Game& g = d.g;
        ASSERT_TRUE(StartFresh(d));
        g.Difficulty = 1;
        g.ExtraFlagsA = c.extraA;
        g.ExtraFlagsB = c.extraB;
        g.StagePhase = Phase::StageCleared;
        g.UnlockFlags = UnlockA::GameCleared; // shows on disk once saved
        const auto scores = g.HighScores;
        Rank(d, 0, 0, c.score);
        EXPECT_EQ(d.Screen(), c.screen) << c.what;
        EXPECT_EQ(g.StagePhase, Phase::NoGame) << c.what;
        EXPECT_EQ(RecordBytes(g).at(480) == 1, c.saved) << c.what;
        const bool placed = std::string(c.screen) == "name entry";
        EXPECT_EQ(g.HighScores != scores, placed) << c.what;
        if (c.extraA || c.extraB) {
            EXPECT_EQ(g.UnlockFlags2, 0) << c.what;
        }
    }
}

// The letter cycle runs A..Z, the blank, 0..9 and round again, both ways; cancel goes back one
// letter (not before the first), and decide on the last chosen letter stores the name.
TEST(NameEntry, LetterCycleWrapsAndCancelStepsBack) {
    struct Case {
        const char* what;
        std::vector<int> keys; // before the final decide
        const char* name;
    };
    const int L = Key::Left, R = Key::Right, Z = Key::Z, X = Key::X;
    auto repeat = [](int key, int n) { return std::vector<int>(static_cast<size_t>(n), key); };
    auto join = [](std::vector<std::vector<int>> parts) {
        std::vector<int> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const Case cases[] = {
        {"untouched", {Z, Z, Z}, "AAA"},
        {"back from A is 9, then 0, then the blank, then Z",
         join({{L, Z}, repeat(L, 11), {Z}, repeat(L, 12), {Z}}), "9 Z"},
        {"forward: Z, the blank, 0, and 9 wraps to A",
         join({repeat(R, 25), {Z}, repeat(R, 27), {Z}, repeat(R, 37), {Z}}), "Z0A"},
        {"cancel on the first letter does nothing", {X, R, Z, R, R, Z, Z}, "BCA"},
        {"after the third decide, cancel returns to the third letter", {Z, Z, Z, X, R, Z}, "AAB"},
    };
    for (const Case& c : cases) {
        MenuDriver d;
        Game& g = d.g;
        NameThirdPlace(d);
        EXPECT_EQ(g.NameEntry.EntryRank, 2);
        for (int key : c.keys) d.Type(key);
        EXPECT_EQ(g.NameEntry.LetterPos, 3) << c.what;
        d.Type(Key::Z);
        EXPECT_EQ(d.Screen(), "title") << c.what;
        const int list = HighScoreIndex(1, 1, 2);
        EXPECT_EQ(NameAt(g, list + 2), c.name) << c.what;
        EXPECT_EQ(NameAt(g, list + 3), "ZUL") << c.what << ": the place below moved down with its name";
    }
}

// A game that ends with a place: name entry, game over, title; the name and score are on disk and
// come back with the next program start.
TEST(NameEntry, TheNamedPlaceIsSavedAtTheGameOverAndKept) {
    MenuDriver d;
    Game& g = d.g;
    ASSERT_TRUE(StartFresh(d));
    StartGame(g, 2);
    g.Difficulty = 0;
    g.StageNumber = 6; // no continue in the extra stage
    g.Score = 123450;
    g.Lives = 0;
    g.PlayerDeath();
    ASSERT_TRUE(d.RunUntil("name entry", 10));
    g.RunOneFrame();
    d.Type(Key::Right, 10); // K
    d.Type(Key::Z);
    d.Type(Key::Left); // 9
    d.Type(Key::Z);
    d.Type(Key::Z);
    d.Type(Key::Z);
    ASSERT_TRUE(d.RunUntil("game over", 10));
    ASSERT_TRUE(d.RunUntil("title", 200));

    TestGame next;
    next.game.RecordPath = g.RecordPath;
    ASSERT_TRUE(next.game.StartUp());
    const int list = HighScoreIndex(2, 0, 0);
    EXPECT_EQ(next.game.HighScores[list], 123450);
    EXPECT_EQ(NameAt(next.game, list), "K9A");
    EXPECT_EQ(next.game.HighScores[list + 1], 100000);
    EXPECT_EQ(NameAt(next.game, list + 1), "VEX");
}

// The window shows the keys of the name entry (never in the picture): letters, next and back,
// then how to finish; nothing once the name is entered.
TEST(NameEntry, TheWindowShowsItsKeysUntilTheNameIsEntered) {
    MenuDriver d;
    Game& g = d.g;
    ASSERT_TRUE(StartFresh(d));
    Rank(d, 0, 0, 1000000);
    ASSERT_EQ(d.Screen(), "name entry");
    EXPECT_EQ(d.t.host.KeyHint, g.Words(WindowText::NameLettersHint));
    d.Type(Key::Z, 3);
    EXPECT_EQ(d.t.host.KeyHint, g.Words(WindowText::NameDoneHint));
    d.Type(Key::Z);
    EXPECT_EQ(d.Screen(), "title");
    EXPECT_EQ(d.t.host.KeyHint, "");
}

// The window closed (or the game told to end) during the name entry: the place is saved under the
// letters shown, and the place below keeps its own name.
TEST(NameEntry, QuittingKeepsTheLettersShown) {
    MenuDriver d;
    Game& g = d.g;
    NameThirdPlace(d);
    d.Type(Key::Right, 10); // K
    d.Type(Key::Z);
    d.Type(Key::Left); // 9
    d.t.host.CloseWindow();
    EXPECT_FALSE(g.RunOneFrame());

    TestGame next;
    next.game.RecordPath = g.RecordPath;
    ASSERT_TRUE(next.game.StartUp());
    const int list = 1 * 30 + 1 * 15 + 2 * 5;
    EXPECT_EQ(next.game.HighScores[list + 2], 70000);
    EXPECT_EQ(NameAt(next.game, list + 2), "K9A");
    EXPECT_EQ(NameAt(next.game, list + 3), "ZUL");
}
