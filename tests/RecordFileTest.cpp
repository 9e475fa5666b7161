#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "TestGame.h"

namespace fs = std::filesystem;

TEST(RecordFile, AMissingOrWrongSizedFileGivesTheDefaults) {
    for (int size : {-1, 0, 844}) {
        TestGame t;
        Game& g = t.game;
        fs::remove(g.RecordPath);
        if (size >= 0) {
            std::ofstream out(g.RecordPath, std::ios::binary);
            out << std::string(static_cast<size_t>(size), '\x7F');
        }
        g.LoadRecordFile();
        EXPECT_EQ(fs::file_size(g.RecordPath), 843u) << size;
        EXPECT_EQ(g.SettingsByte, 212);
        EXPECT_EQ(g.HighScores[0], 100000);
        EXPECT_EQ(g.HighScores[119], 20000);
        EXPECT_EQ(g.HighScoreNames[0], 'V');
        EXPECT_EQ(g.HighScoreNames[359], 'B');
    }
}

TEST(RecordFile, SavedValuesComeBackAndBadSettingsAreTamed) {
    TestGame t;
    Game& g = t.game;
    fs::remove(g.RecordPath);
    g.LoadRecordFile();
    g.HighScores[42] = -5;
    g.UnlockFlags = 0x81;
    g.UnlockFlags2 = 0x22;
    g.SettingsByte = 128 + 48 + 15; // difficulty 3 and wait 15 are out of range
    g.HighScoreNames[100] = 'Q';
    g.SaveRecordFile();
    EXPECT_FALSE(fs::exists(g.RecordPath + ".new"));

    TestGame u;
    u.game.RecordPath = g.RecordPath;
    ASSERT_TRUE(u.game.StartUp());
    EXPECT_EQ(u.game.HighScores[42], -5);
    EXPECT_EQ(u.game.UnlockFlags, 0x81);
    EXPECT_EQ(u.game.UnlockFlags2, 0x22);
    EXPECT_EQ(u.game.HighScoreNames[100], 'Q');
    EXPECT_TRUE(u.game.SoundOn);
    EXPECT_FALSE(u.game.MusicOn);
    EXPECT_EQ(u.game.Difficulty, 1);
    EXPECT_EQ(u.game.WaitSetting, 4);
    EXPECT_EQ(u.game.SettingsByte, 128 + 16 + 4); // saved that way next time
}

// A record that exists but cannot be read (a pipe, a folder, a link that leads nowhere readable)
// may still hold the player's scores: the game plays on with the defaults, says once which file it
// could not read, and never writes over it.
TEST(RecordFile, AnUnreadableRecordIsNamedOnceAndNeverWrittenOver) {
    for (const char* kind : {"pipe", "folder", "link loop"}) {
        SCOPED_TRACE(kind);
        TestGame t;
        Game& g = t.game;
        const fs::path path = g.RecordPath;
        if (kind[0] == 'p') {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        } else if (kind[0] == 'f') {
            fs::create_directory(path);
        } else {
            fs::create_symlink(path.filename(), path);
        }
        g.UnlockFlags2 = 0;
        g.LoadRecordFile();
        EXPECT_EQ(g.HighScores[0], 100000);
        EXPECT_EQ(g.SettingsByte, 212);
        ASSERT_EQ(t.host.Errors.size(), 1u);
        const std::string& said = t.host.Errors[0];
        EXPECT_NE(said.find("\"Record.dat\""), std::string::npos) << said;
        EXPECT_NE(said.find(std::string("\"").append(path.parent_path().string()).append("\"")),
                  std::string::npos)
            << said;

        g.HighScores[0] = 5;
        g.SaveRecordFile();
        const fs::file_status still = fs::symlink_status(path);
        EXPECT_TRUE(kind[0] == 'p'   ? fs::is_fifo(still)
                    : kind[0] == 'f' ? fs::is_directory(still)
                                     : fs::is_symlink(still));
        EXPECT_EQ(t.host.Errors.size(), 1u);
    }
}

// With the program folder read-only the record is kept in the user's data folder and starts as
// the one beside the game: defaults never hide a readable record.
TEST(RecordFile, TheRecordBesideAReadOnlyGameIsReadAndKeptInTheUserFolder) {
    const TempFolder program("program");
    const std::string installed = (program / "Record.dat").string();
    {
        TestGame maker;
        maker.game.RecordPath = installed;
        maker.game.LoadRecordFile();
        maker.game.HighScores[7] = 777777;
        maker.game.UnlockFlags = 0x1D;
        maker.game.SaveRecordFile();
    }
    const std::string installedBytes = [&] {
        std::ifstream in(installed, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    struct Case {
        const char* userFolder; // what the user's data folder holds already
        int32_t wantScore;
    } cases[] = {
        {"nothing", 777777},
        {"the defaults", 777777}, // written by a game that ignored the record beside it
        {"play of its own", 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userFolder);
        TestGame t;
        Game& g = t.game;
        g.InstalledRecordPath = installed;
        if (c.userFolder[0] != 'n') {
            TestGame earlier;
            earlier.game.RecordPath = g.RecordPath;
            earlier.game.LoadRecordFile();
            if (c.userFolder[0] == 'p') {
                earlier.game.HighScores[7] = 123;
                earlier.game.SaveRecordFile();
            }
        }
        g.LoadRecordFile();
        EXPECT_EQ(g.HighScores[7], c.wantScore);
        EXPECT_EQ(g.UnlockFlags, c.wantScore == 777777 ? 0x1D : 0);
        g.HighScores[8] = 55;
        g.SaveRecordFile();
        TestGame next;
        next.game.RecordPath = g.RecordPath;
        next.game.LoadRecordFile();
        EXPECT_EQ(next.game.HighScores[8], 55) << "saved in the user's folder";
        EXPECT_TRUE(t.host.Errors.empty());
    }
    std::ifstream in(installed, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), installedBytes)
        << "beside the game: untouched";
}

// A save killed between writing its new file and the rename leaves that file behind; the next
// start removes it, and those of the replays, and keeps the record, which the rename had not yet
// replaced. A link put at the record's older temporary name goes too, and a save never follows it.
TEST(RecordFile, TheLeftoversOfKilledSavesAreRemovedAtTheNextStart) {
    TestGame t;
    Game& g = t.game;
    const fs::path folder = t.temp / "game";
    fs::create_directory(folder);
    g.RecordPath = (folder / "Record.dat").string();
    g.LoadRecordFile();
    g.UnlockFlags = 3;
    g.SaveRecordFile();
    std::ofstream(g.RecordPath + ".Kx81Qa.new", std::ios::binary) << std::string(400, '\x55');
    fs::create_symlink("../victim", g.RecordPath + ".new");
    g.SaveRecordFile();
    TestGame u;
    u.game.RecordPath = g.RecordPath;
    u.game.ReplayFolder = (folder / "replays").string();
    fs::create_directory(u.game.ReplayFolder);
    std::ofstream(u.game.ReplayFolder + "/ship1-normal-easy-1.kvr.b7Tq0P.new") << "cut short";
    u.game.LoadRecordFile();
    EXPECT_EQ(u.game.UnlockFlags, 3);
    EXPECT_FALSE(fs::exists(t.temp / "victim"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(g.RecordPath)));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2)
        << "the record, replays/";
    EXPECT_TRUE(fs::is_empty(u.game.ReplayFolder));
}

TEST(RecordFile, AHighScoreIsRankedBelowAnEqualOne) {
    TestGame t;
    Game& g = t.game;
    fs::remove(g.RecordPath);
    g.LoadRecordFile();
    g.Player.ShipType = 1;
    g.GameMode = 1;
    g.Difficulty = 2;
    const int base = 30 + 15 + 10;
    EXPECT_EQ(g.InsertHighScore(100000), 1);
    EXPECT_EQ(g.HighScores[base + 0], 100000);
    EXPECT_EQ(g.HighScores[base + 1], 100000);
    EXPECT_EQ(g.HighScores[base + 2], 80000);
    EXPECT_EQ(g.HighScores[base + 4], 40000);
    // The letters moved down with their score; the new rank keeps the old letters until named.
    EXPECT_EQ(g.HighScoreNames[(base + 2) * 3], 'Q');
    EXPECT_EQ(g.HighScoreNames[(base + 1) * 3], 'Q');
    EXPECT_EQ(g.InsertHighScore(40000), -1);
    EXPECT_EQ(g.HighScores[base - 1], 20000); // the list before is untouched
}
