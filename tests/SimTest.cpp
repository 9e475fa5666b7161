/*
 * Runs the built simulator program as a separate process through std::system. It runs twice with
 * one seed, input script, frame count and record file, and the state dumps and screenshots of the
 * two runs must match byte for byte, with the picture 480 × 480. A script naming an unknown key
 * must make it exit with a non-zero status.
 */
#include <gtest/gtest.h>

#include "PngRead.h"
#include "TempFolder.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

TEST(Simulator, SameSeedAndInputGiveIdenticalStateAndPicture) {
    const TempFolder temp;
    const fs::path& dir = temp.path;
    {
        std::ofstream input(dir / "input.txt");
        // Each line pairs a frame number with key names, all within the 500 frames run.
        input << "# sweep and fire\n0 -\n40 LEFT Z\n90 RIGHT UP Z\n150 X\n160 DOWN KP4\n";
    }
    const std::string sim = std::string(KORVAXION_GAME_DIR) + "/korvaxion-sim";
    for (const char* run : {"a", "b"}) {
        const std::string cmd = sim + " --start 0 --frames 500 --seed 9 --input " +
                                (dir / "input.txt").string() + " --record " + (dir / "Record.dat").string() +
                                " --dump " + (dir / (std::string(run) + ".json")).string() + " --png " +
                                (dir / (std::string(run) + ".png")).string();
        // Each run must exit with status zero before any output is compared.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    const std::string a = ReadText(dir / "a.json");
    EXPECT_NE(a.find("\"StagePhase\":1"), std::string::npos);
    EXPECT_NE(a.find("\"Player\":{"), std::string::npos);
    EXPECT_EQ(a, ReadText(dir / "b.json"));
    EXPECT_EQ(ReadText(dir / "a.png"), ReadText(dir / "b.png"));
    const std::string png = ReadText(dir / "a.png");
    const PngPicture picture = DecodePng(std::vector<uint8_t>(png.begin(), png.end()));
    EXPECT_EQ(picture.Width, 480);
    EXPECT_EQ(picture.Height, 480);
}

TEST(Simulator, RejectsABadInputScript) {
    const TempFolder temp;
    const fs::path& dir = temp.path;
    {
        std::ofstream input(dir / "input.txt");
        input << "10 Z JUMP\n";
    }
    const std::string cmd = std::string(KORVAXION_GAME_DIR) + "/korvaxion-sim --frames 5 --record " +
                            (dir / "Record.dat").string() + " --input " + (dir / "input.txt").string() +
                            " 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0);
}
