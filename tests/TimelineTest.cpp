/*
 * Tests how a stage's timeline file is loaded and how its records fire. StageFolder makes a
 * temporary program folder holding one s1.dat. LoadStage builds a fresh Game on a headless
 * platform, loads stage 1 of mode 0 from that folder, and returns a snapshot: the errors the
 * platform collected, the end and failure flags, the 512-record script and the warning frame.
 * RunTimelineAt and LiveEnemies drive a live game one step at a time, so a test can check what a
 * given stage frame placed.
 */
#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "EnemyTestSupport.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A program folder holding one stage file as s1.dat.
struct StageFolder {
    // temp is declared before dir, so it is built first and dir can copy its path; swapping the
    // two members would copy a path that is still empty.
    explicit StageFolder(const std::string& name) : temp(name), dir(temp.path) {}
    void Copy(const std::string& fixture) const {
        // copy_file throws if s1.dat already exists, so each folder takes one Copy. Write, by
        // contrast, truncates and can be repeated.
        fs::copy_file(fs::path(KORVAXION_FIXTURE_DIR) / "stages" / fixture, dir / "s1.dat");
    }
    void Write(const std::string& text) const { std::ofstream(dir / "s1.dat", std::ios::binary) << text; }
    TempFolder temp;
    fs::path dir;
};

// What one load left behind; script copies the game's whole timeline table, so entries past the
// last record are included too.
struct Loaded {
    std::vector<std::string> errors;
    bool ended = false;
    bool failed = false;
    std::array<ScriptRecord, 512> script{};
    int16_t warningFrame = 0;
};

// A new platform and Game on each call keeps one load's errors and flags out of the next. GameMode
// 0 with StageNumber 1 makes the loader read s1.dat from the given folder, and the warning frame
// is found right after loading, in the same order the timeline tests use.
Loaded LoadStage(const StageFolder& folder) {
    HeadlessPlatform host;
    Game g(host, folder.dir.string(), 1);
    g.GameMode = 0;
    g.StageNumber = 1;
    g.LoadStageScript();
    g.FindWarningFrame();
    return {host.Errors, g.Ended, g.Failed, g.StageScript, g.WarningFrame};
}

// Fires the timeline as the frame loop does, with the stage clock at `frame`.
void RunTimelineAt(Game& g, int frame) {
    // RunStageScript takes FrameCounter as the stage clock, so a test can jump to any frame
    // without running the frames between.
    g.FrameCounter = frame;
    g.RunStageScript();
}

// Counts the Active flags rather than reading EnemyCount, so a test can tell the table apart from
// the counter when it sets them separately.
int LiveEnemies(const Game& g) {
    int n = 0;
    for (const EnemyRecord& e : g.EnemyTable) n += e.Active ? 1 : 0;
    return n;
}

} // namespace

TEST(StageFile, BadFilesStopWithTheFileAndLine) {
    struct Case {
        const char* fixture; // nullptr: no file at all; "=text": a file of that text; "/": a folder
        const char* where;
    } cases[] = {
        {nullptr, "missing"},
        {"not_a_number.dat", "line 2: \"O\""},
        {"short_record.dat", "line 3"},
        {"out_of_order.dat", "line 3"},
        {"not_a_timeline_kind.dat", "line 2"},
        {"=", "no records"},
        {"=\n\n", "no records"},
        {"/", "folder"},
        // Bytes from the file are escaped and cut, never copied raw into the message.
        {"=1,2,\x01\x1b[2J\xff,4,5\n", "line 1: \"\\x01\\x1B[2J\\xFF\""},
        {"=1,2,3,4,55555555555555555555555555555555555555\n", "\"555555555555555555555555...\""},
    };
    for (const Case& c : cases) {
        const std::string label = c.fixture ? c.fixture : "missing";
        // Text and folder cases use fixed names because their labels may hold bytes unfit for a
        // path; the two "text" cases do not clash, because TempFolder adds the process id and a
        // counter.
        StageFolder folder(label[0] == '=' ? "text" : label[0] == '/' ? "folder" : label);
        if (label[0] == '=')
            folder.Write(label.substr(1));
        else if (label[0] == '/')
            fs::create_directory(folder.dir / "s1.dat");
        else if (c.fixture)
            folder.Copy(c.fixture);
        // Every bad file must give exactly one error that names "s1.dat" and the place. It must
        // set both ended and failed, and it must leave the first record at kind 0.
        const Loaded l = LoadStage(folder);
        ASSERT_EQ(l.errors.size(), 1u) << label;
        EXPECT_NE(l.errors[0].find("\"s1.dat\""), std::string::npos) << l.errors[0];
        EXPECT_NE(l.errors[0].find(c.where), std::string::npos) << l.errors[0];
        EXPECT_TRUE(l.ended);
        EXPECT_TRUE(l.failed);
        EXPECT_EQ(l.script[0].Kind, 0) << "a rejected file leaves the timeline as it was";
    }
}

TEST(StageFile, MoreThan512RecordsIsAnError) {
    std::string text;
    for (int i = 0; i < 512; ++i) text += "1,10,10,0,0\n";
    StageFolder exact("512");
    exact.Write(text + "2,0,0,36,0\n");
    // at(0) throws when there is no error, so a missing error fails the test instead of reading
    // past the vector.
    EXPECT_NE(LoadStage(exact).errors.at(0).find("line 513"), std::string::npos);

    // 511 records and the boss fill the table exactly.
    text.resize(text.size() - 12);
    // Cutting the last 12 bytes removes one record: 511 records plus the boss make 512, so the
    // boss lands at index 511.
    exact.Write(text + "2,0,0,36,0\n");
    const Loaded full = LoadStage(exact);
    EXPECT_TRUE(full.errors.empty());
    EXPECT_EQ(full.script[511].Kind, 36);
}

TEST(StageFile, LayoutIsLooseAndAMissingBossIsAdded) {
    StageFolder loose("loose");
    loose.Copy("loose_layout.dat");
    const Loaded l = LoadStage(loose);
    ASSERT_TRUE(l.errors.empty()) << l.errors.at(0);
    const ScriptRecord expected[] = {{3, 160, -32, 35, 0}, {4, 60, -16, 0, 1}, {21, 0, 0, 36, 0}};
    for (int i = 0; i < 3; ++i) {
        const ScriptRecord& r = l.script[i];
        EXPECT_TRUE(r.Time == expected[i].Time && r.X == expected[i].X && r.Y == expected[i].Y &&
                    r.Kind == expected[i].Kind && r.Param == expected[i].Param)
            << "record " << i;
    }
    // These tests expect a record's first value to count in tens of frames, and the warning 100
    // frames before the boss. Here the boss's 21 gives frame 210, so the warning falls at 110.
    EXPECT_EQ(l.warningFrame, 110);

    StageFolder noBoss("no-boss");
    noBoss.Copy("no_boss.dat");
    const Loaded n = LoadStage(noBoss);
    ASSERT_TRUE(n.errors.empty());
    EXPECT_EQ(n.script[3].Kind, 36);
    // Time 12 means frame 120 by the same rule, so the warning comes at 120 - 100 = 20.
    EXPECT_EQ(n.script[3].Time, 12); // right after the last record
    EXPECT_EQ(n.warningFrame, 20);
}

// The comparison is exact, so adding or removing a timeline kind in dev.dat means updating this
// set. Kind 0 is among the expected kinds, so the loop stops at the first kind-36 record rather
// than at an empty entry.
TEST(StageFile, DevelopmentStageLoadsAndPlacesEveryTimelineKind) {
    StageFolder folder("dev");
    fs::copy_file(fs::path(KORVAXION_SOURCE_DIR) / "assets" / "stages" / "dev.dat", folder.dir / "s1.dat");
    const Loaded l = LoadStage(folder);
    ASSERT_TRUE(l.errors.empty()) << l.errors.at(0);
    std::set<int> kinds;
    for (const ScriptRecord& r : l.script) {
        if (r.Kind == 36) break;
        kinds.insert(r.Kind);
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 7, 8, 9, 11, 13, 14, 15, 16, 17, 18, 19, 20, 35}));
}

TEST(Timeline, BuiltInStagesOfStageSixAndBossMode) {
    struct Case {
        int mode, stage;
        std::vector<int> carrierFrames;
        int bossFrame;
    } cases[] = {{0, 6, {50, 80, 110}, 210}, {1, 3, {100}, 210}};
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.game;
        g.GameMode = static_cast<uint8_t>(c.mode);
        g.StageNumber = static_cast<int16_t>(c.stage);
        g.LoadStageScript();
        g.FindWarningFrame();
        EXPECT_EQ(g.WarningFrame, c.bossFrame - 100);
        // The timeline tests put the game into its stage phase before firing any record.
        g.StagePhase = Phase::Stage;
        std::vector<int> placed;
        int bossAt = -1;
        for (int frame = 0; frame <= 250 && bossAt < 0; ++frame) {
            const int before = g.EnemyCount;
            const int index = g.ScriptIndex;
            RunTimelineAt(g, frame);
            if (g.EnemyCount > before) placed.push_back(frame);
            // index is read before the step, so StageScript[index] is the first record this frame
            // consumed; bossAt is set when that record is kind 36.
            if (g.ScriptIndex > index && g.StageScript[index].Kind == 36) bossAt = frame;
        }
        EXPECT_EQ(placed, c.carrierFrames);
        EXPECT_EQ(bossAt, c.bossFrame);
        EXPECT_EQ(g.EnemyTable[0].Kind, 35);
        EXPECT_EQ(g.EnemyTable[0].X, 160);
    }
}

TEST(Timeline, RecordsOfOneTimeFireTogetherInFileOrder) {
    TestGame t;
    Game& g = t.game;
    g.StagePhase = Phase::Stage;
    g.StageScript[0] = {2, 10, 0, 0, 0};
    g.StageScript[1] = {2, 20, 0, 18, 1};
    g.StageScript[2] = {2, 30, 0, 13, 0};
    g.StageScript[3] = {4, 40, 0, 0, 0};
    // All three records with first value 2 are due at frame 20. At 19 none fires, and at 20 they
    // fire together and fill slots 0 to 2 in file order. The index stops at 3, the record due at
    // 40.
    RunTimelineAt(g, 19);
    EXPECT_EQ(g.ScriptIndex, 0);
    RunTimelineAt(g, 20);
    EXPECT_EQ(g.ScriptIndex, 3);
    EXPECT_EQ(g.EnemyTable[0].X, 10);
    EXPECT_EQ(g.EnemyTable[1].X, 20);
    EXPECT_EQ(g.EnemyTable[2].X, 30);
    EXPECT_EQ(g.EnemyCount, 3);
    EXPECT_EQ(g.EnemiesAppeared, 2) << "the obstacle (kind 18) is not an enemy that appeared";
    RunTimelineAt(g, 30); // nothing is due
    EXPECT_EQ(g.ScriptIndex, 3);
}

TEST(Timeline, AFullTableDropsEnemiesWithoutDelay) {
    TestGame t;
    Game& g = t.game;
    g.StagePhase = Phase::Stage;
    // Sixteen placed enemies fill the table, as LiveEnemies then confirms.
    for (int i = 0; i < 16; ++i) PlaceEnemy(g, 0, 0, 10 * i, 100);
    g.StageScript[0] = {1, 100, 0, 13, 0};
    g.StageScript[1] = {1, 0, 0, 36, 0};
    g.StageScript[2] = {2, 50, 0, 0, 0};
    // Both records due at frame 10 are consumed although neither could be placed, the kind-36 one
    // included; the index stops at 2, at the record due later.
    RunTimelineAt(g, 10);
    EXPECT_EQ(g.ScriptIndex, 2);
    EXPECT_EQ(g.EnemiesAppeared, 0);
    EXPECT_EQ(LiveEnemies(g), 16);

    // Dropped, not delayed: a free slot later does not bring the record back.
    g.EnemyTable[5].Active = false;
    // Once the index has passed them, rerunning frame 10 does not revisit the dropped records,
    // even with a slot now free.
    g.EnemyCount = 15;
    RunTimelineAt(g, 10);
    EXPECT_EQ(LiveEnemies(g), 15);
}

TEST(Timeline, PlacementRulesThatDependOnTheRecordAndTheGame) {
    TestGame t;
    Game& g = t.game;
    // Difficulty and power level are read when each enemy is placed, so they must be set before
    // the PlaceEnemy calls below.
    g.Difficulty = 2;
    g.Player.PowerLevel = 3;
    const int weaver = PlaceEnemy(g, 3, 5, 0, 0);    // odd: turns the other way, faster by 5 \ 2
    const int podRight = PlaceEnemy(g, 16, 7, 0, 0); // 7 \ 3 = 2: heading right
    const int platform = PlaceEnemy(g, 19, 1, 0, 0); // right-gun version
    const int carrier = PlaceEnemy(g, 11, 1, 0, 0);  // holds the stage clock
    const int items = PlaceEnemy(g, 35, 0, 0, 0);    // power is full: points instead
    const int gunship = PlaceEnemy(g, 2, 0, 0, 0);
    EXPECT_EQ(g.EnemyTable[weaver].Speed, 6);
    EXPECT_EQ(g.EnemyTable[weaver].Timer, 3);
    EXPECT_EQ(g.EnemyTable[podRight].Heading, 0);
    EXPECT_EQ(g.EnemyTable[platform].SpriteX, 384);
    EXPECT_EQ(g.EnemyTable[carrier].Hits, 120);
    EXPECT_TRUE(g.TimelineHold);
    EXPECT_EQ(g.EnemyTable[items].Variant, 1);
    EXPECT_EQ(g.EnemyTable[gunship].Points, 100);
    EXPECT_EQ(g.EnemyTable[gunship].Hits, 4);

    // Changing the difficulty affects only placements made afterwards; enemies already in the
    // table keep their hit counts.
    g.Difficulty = 0;
    const int easy = PlaceEnemy(g, 13, 0, 0, 0);
    EXPECT_EQ(g.EnemyTable[easy].Hits, 1);
}
