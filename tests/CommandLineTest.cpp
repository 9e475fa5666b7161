// The game's command line, and where the game looks for its content and keeps its record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "TempFolder.h"
#include "app/CommandLine.h"
#include "app/GamePaths.h"

namespace fs = std::filesystem;

// Later options override earlier ones: --fullscreen followed by --window ends windowed, and two
// --scale values keep the last. --help wins over an unknown option that comes after it, but an
// unknown option before it makes the line Wrong. A scale is accepted only from 1 to 16, and
// --watch needs a file name.
TEST(CommandLine, OptionsChooseTheWindowOrHelpOrVersion) {
    using A = CommandLine::Action;
    struct Case {
        std::vector<std::string_view> Args;
        A What;
        bool FullScreen;
        int Scale;
    };
    const Case cases[] = {
        {{}, A::Play, false, 0},
        {{"--fullscreen"}, A::Play, true, 0},
        {{"--fullscreen", "--window"}, A::Play, false, 0},
        {{"--window", "--fullscreen"}, A::Play, true, 0},
        {{"--scale", "3"}, A::Play, false, 3},
        {{"--scale=16", "--fullscreen"}, A::Play, true, 16},
        {{"--scale", "1", "--scale", "2"}, A::Play, false, 2},
        {{"--help"}, A::Help, false, 0},
        {{"-h"}, A::Help, false, 0},
        {{"--fullscreen", "--help", "--bogus"}, A::Help, true, 0},
        {{"--version"}, A::Version, false, 0},
        {{"--watch", "ship1-normal-easy-1.kvr"}, A::Watch, false, 0},
        {{"--scale", "2", "--watch", "a.kvr", "--fullscreen"}, A::Watch, true, 2},
        {{"--watch"}, A::Wrong, false, 0},
        {{"--bogus", "--help"}, A::Wrong, false, 0},
        {{"Record.dat"}, A::Wrong, false, 0},
        {{"-fullscreen"}, A::Wrong, false, 0},
        {{"--scale"}, A::Wrong, false, 0},
        {{"--scale", "0"}, A::Wrong, false, 0},
        {{"--scale", "17"}, A::Wrong, false, 0},
        {{"--scale", "2x"}, A::Wrong, false, 0},
        {{"--scale", "-1"}, A::Wrong, false, 0},
        {{"--scale="}, A::Wrong, false, 0},
    };
    for (const Case& c : cases) {
        std::string line;
        // The joined text is used only to name the failing case in a message.
        for (std::string_view a : c.Args) line += std::string(a) + " ";
        const CommandLine cl = ParseCommandLine(c.Args);
        EXPECT_EQ(cl.What, c.What) << line;
        // Wrong cases only check that a reason was given; their window settings are not compared.
        if (c.What == A::Wrong) {
            EXPECT_FALSE(cl.Wrong.empty()) << line;
            continue;
        }
        EXPECT_EQ(cl.Window.FullScreen, c.FullScreen) << line;
        EXPECT_EQ(cl.Window.Scale, c.Scale) << line;
    }
    EXPECT_EQ(ParseCommandLine(std::vector<std::string_view>{"--bogus"}).Wrong, "unknown option '--bogus'");
    EXPECT_EQ(ParseCommandLine(std::vector<std::string_view>{"--watch", "a.kvr"}).Replay, "a.kvr");
}

TEST(CommandLine, TheManualPageDescribesEveryOptionOfTheUsage) {
    std::ifstream in(std::string(KORVAXION_SOURCE_DIR) + "/dist/korvaxion.6");
    ASSERT_TRUE(in);
    std::stringstream page;
    page << in.rdbuf();
    const std::string usage = UsageText();
    // Every long option named in the usage text must appear in the manual page. There the hyphens
    // are written as \-\-, as roff escapes them.
    const std::regex option("--([a-z]+)");
    int seen = 0;
    for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it, ++seen)
        EXPECT_NE(page.str().find("\\-\\-" + (*it)[1].str()), std::string::npos) << (*it)[0];
    // Requiring at least five matches means a regex that matched nothing, or an empty usage text,
    // cannot pass.
    EXPECT_GE(seen, 5);
}

// The fixture keeps a temporary folder. Data creates its "data" subfolder and returns it with a
// trailing slash, counting each call so a test can prove the user's folder was never consulted.
class GamePathsChoice : public ::testing::Test {
  protected:
    // The user's data folder, counting how often it is asked for.
    std::string Data() {
        ++dataAsked_;
        fs::create_directories(temp_ / "data");
        return (temp_ / "data").string() + "/";
    }
    std::function<std::string()> DataFolder() {
        return [this] { return Data(); };
    }
    TempFolder temp_;
    int dataAsked_ = 0;
};

// A writable folder holding a sheet keeps both the content and the record beside the game.
TEST_F(GamePathsChoice, ABuildFolderKeepsEverythingBesideTheGame) {
    const fs::path build = temp_ / "build";
    fs::create_directories(build);
    std::ofstream(build / "G1.kvx") << "sheet";
    const GamePaths p = ChooseGamePaths(build.string(), "../share/korvaxion", true, DataFolder());
    EXPECT_EQ(p.Content, build.string());
    EXPECT_EQ(p.Record, (build / "Record.dat").string());
    EXPECT_EQ(dataAsked_, 0); // nothing is created in the user's home
}

TEST_F(GamePathsChoice, AReadOnlyBuildFolderKeepsTheRecordInTheUsersDataFolder) {
    const fs::path build = temp_ / "build";
    fs::create_directories(build);
    std::ofstream(build / "G1.kvx") << "sheet";
    // The false argument marks the folder as not writable, so the record moves to the user's
    // folder. The copy beside the game is still offered as InstalledRecord.
    const GamePaths p = ChooseGamePaths(build.string(), "../share/korvaxion", false, DataFolder());
    EXPECT_EQ(p.Content, build.string());
    EXPECT_EQ(p.Record, (temp_ / "data" / "Record.dat").string());
    EXPECT_EQ(p.InstalledRecord, (build / "Record.dat").string());
}

TEST_F(GamePathsChoice, AnInstalledGameReadsItsSharedFolderAndKeepsTheRecordInTheUsersDataFolder) {
    const fs::path prefix = temp_ / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/korvaxion");
    // A writable bin folder (an install into a home) still gets no record file.
    const GamePaths p = ChooseGamePaths((prefix / "bin").string(), "../share/korvaxion", true, DataFolder());
    EXPECT_EQ(p.Content, (prefix / "share/korvaxion").string());
    EXPECT_EQ(p.Record, (temp_ / "data" / "Record.dat").string());
    EXPECT_EQ(p.InstalledRecord, (prefix / "share/korvaxion/Record.dat").string());

    // A record kept one folder deeper by earlier builds is where the player's play starts from.
    fs::create_directories(temp_ / "data/korvaxion");
    std::ofstream(temp_ / "data/korvaxion/Record.dat") << "record";
    const GamePaths again =
        ChooseGamePaths((prefix / "bin").string(), "../share/korvaxion", true, DataFolder());
    EXPECT_EQ(again.Record, (temp_ / "data" / "Record.dat").string());
    EXPECT_EQ(again.InstalledRecord, (temp_ / "data/korvaxion/Record.dat").string());

    // No home at all: the record stays with the content rather than nowhere.
    const GamePaths homeless =
        ChooseGamePaths((prefix / "bin").string(), "../share/korvaxion", true, [] { return std::string(); });
    EXPECT_EQ(homeless.Record, (prefix / "share/korvaxion/Record.dat").string());
}

TEST_F(GamePathsChoice, AFolderWithNeitherSheetsNorASharedFolderIsTheContentFolder) {
    // The missing sheet is then reported in the folder the game was started from.
    const fs::path bare = temp_ / "bare";
    fs::create_directories(bare);
    // There is no sheet here and no share folder beside it.
    const GamePaths p = ChooseGamePaths(bare.string(), "../share/korvaxion", true, DataFolder());
    EXPECT_EQ(p.Content, bare.string());
    EXPECT_EQ(p.Record, (bare / "Record.dat").string());
}
