/*
 * Checks the replay format and player against the game data. Every .rpl file in tests/replays is
 * parsed and run, and it must finish with no error and a FirstMismatch of -1. A made-up replay
 * then has its hashes recorded and one of them altered, and after a Format and Parse round trip
 * the run must report that frame. Malformed text must set Error, and ExtraA must survive
 * formatting and change what is played.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sim/Replay.h"

namespace fs = std::filesystem;

// Every golden replay in tests/replays must reach all its checkpoints again. Re-recording one is
// a deliberate change: korvaxion-sim --write-replay.
TEST(Replays, GoldenReplaysReachEveryCheckpoint) {
    const fs::path folder = fs::path(KORVAXION_SOURCE_DIR) / "tests" / "replays";
    int played = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Other files in the folder are skipped and do not count toward played.
        if (entry.path().extension() != ".rpl") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const Replay replay = Replay::Parse(text.str());
        ASSERT_TRUE(replay.Error.empty()) << entry.path() << ": " << replay.Error;
        // A replay with no checkpoints could never mismatch, so it would pass without testing
        // anything.
        ASSERT_FALSE(replay.Checkpoints.empty()) << entry.path();
        const ReplayRun run = RunReplay(replay, KORVAXION_GAME_DIR);
        EXPECT_TRUE(run.Error.empty()) << entry.path() << ": " << run.Error;
        EXPECT_EQ(run.FirstMismatch, -1) << entry.path() << " differs first at frame " << run.FirstMismatch;
        ++played;
    }
    // An empty folder, or one with no .rpl file, would otherwise pass with nothing played.
    EXPECT_GT(played, 0);
}

TEST(Replays, AChangedCheckpointIsReportedAtItsFrame) {
    Replay replay;
    replay.Seed = 5;
    replay.Ship = 2;
    replay.Frames = 300;
    replay.InputText = "0 -\n40 RIGHT Z\n120 UP\n";
    // Over 300 frames this call yields three hashes keyed by frame, among them frames 100 and 200.
    const ReplayRun first = RunReplay(replay, KORVAXION_GAME_DIR, 100);
    ASSERT_TRUE(first.Error.empty()) << first.Error;
    ASSERT_EQ(first.Hashes.size(), 3u);
    replay.Checkpoints = first.Hashes;
    // Flipping the low bit spoils only the frame-200 hash while frame 100 stays right, so the
    // first mismatch must be 200, not 100 or -1.
    replay.Checkpoints[200] ^= 1;

    // The run uses the reparsed replay, so the altered checkpoints must also survive the text
    // round trip.
    const Replay reread = Replay::Parse(replay.Format());
    ASSERT_TRUE(reread.Error.empty()) << reread.Error;
    EXPECT_EQ(reread.Checkpoints, replay.Checkpoints);
    const ReplayRun second = RunReplay(reread, KORVAXION_GAME_DIR);
    EXPECT_EQ(second.FirstMismatch, 200);
    // The frames before the altered one still hash the same, which shows the play itself is
    // repeatable.
    EXPECT_EQ(second.Hashes.at(100), first.Hashes.at(100));
}

TEST(Replays, BadReplayTextIsRejected) {
    // Each of the first five texts has one part the parser refuses, and Error must be set for it.
    EXPECT_FALSE(Replay::Parse("seed x\n").Error.empty());
    EXPECT_FALSE(Replay::Parse("start 7 1 1 normal\n").Error.empty());
    EXPECT_FALSE(Replay::Parse("checkpoint 10 zz\n").Error.empty());
    EXPECT_FALSE(Replay::Parse("frames 10\ninput\n5 JUMP\n").Error.empty());
    EXPECT_FALSE(Replay::Parse("extra 300 0\n").Error.empty());
    // Lines starting with # are skipped, and a replay with no checkpoints still parses.
    EXPECT_TRUE(Replay::Parse("# a comment\nseed 3\nframes 10\ninput\n0 Z\n").Error.empty());
}

// The extra options go with the replay: a run with them plays differently from one without.
TEST(Replays, ExtraOptionsAreRecordedAndPlayedBack) {
    Replay replay;
    replay.Ship = 1;
    replay.Frames = 200;
    replay.ExtraA = 16; // POWER MAX
    replay.InputText = "0 Z\n";
    const Replay reread = Replay::Parse(replay.Format());
    ASSERT_TRUE(reread.Error.empty()) << reread.Error;
    EXPECT_EQ(reread.ExtraA, 16);
    // ExtraB was never set, and it must read back as zero.
    EXPECT_EQ(reread.ExtraB, 0);
    const ReplayRun with = RunReplay(reread, KORVAXION_GAME_DIR, 200);
    replay.ExtraA = 0;
    // This run uses the unformatted replay with ExtraA cleared, so the option is the only
    // difference between the two runs.
    const ReplayRun without = RunReplay(replay, KORVAXION_GAME_DIR, 200);
    ASSERT_TRUE(with.Error.empty() && without.Error.empty());
    EXPECT_NE(with.Hashes.at(200), without.Hashes.at(200));
}
