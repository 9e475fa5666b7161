// Every file the game cannot run without, damaged in each way a disk or a user can, run through
// korvaxion-sim: the program never aborts, and it ends with status 1 and a message naming the file
// and its folder (the font falls back to the system's copy and plays on).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/wait.h>

#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// The game folder as the build made it, each file a link to the build's own.
void LinkContent(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(KORVAXION_GAME_DIR)) {
        const std::string ext = entry.path().extension().string();
        const std::string name = entry.path().filename().string();
        if (ext == ".kvx" || ext == ".ttf" || ext == ".wav" || ext == ".mid" ||
            (name.size() == 6 && name[0] == 's' && ext == ".dat"))
            fs::create_symlink(entry.path(), dir / name);
    }
}

enum class Damage { Missing, Empty, Short, Random, Folder };
const char* Name(Damage d) {
    static const char* names[] = {"missing", "empty", "cut short", "random bytes", "a folder"};
    return names[static_cast<int>(d)];
}

void Apply(Damage d, const fs::path& path) {
    const std::string original = ReadBytes(path);
    fs::remove(path);
    switch (d) {
    case Damage::Missing:
        break;
    case Damage::Empty:
        WriteBytes(path, "");
        break;
    case Damage::Short: {
        std::string cut = original.substr(0, original.size() / 2);
        // A stage file cut at a line's end would still be a stage: cut inside a record.
        if (path.extension() == ".dat") cut.resize(cut.rfind(',') + 1);
        WriteBytes(path, cut);
        break;
    }
    case Damage::Random: {
        std::mt19937 rng(static_cast<uint32_t>(original.size()));
        std::string noise(original.size(), '\0');
        for (char& c : noise) c = static_cast<char>(rng());
        WriteBytes(path, noise);
        break;
    }
    case Damage::Folder:
        fs::create_directory(path);
        break;
    }
}

} // namespace

TEST(DamagedContent, EveryRequiredFileEndsTheGameNamingItOrFallsBack) {
    struct File {
        const char* name;
        const char* run; // how far korvaxion-sim must go to read it
        int status;      // exit status expected whatever the damage
    };
    const File files[] = {
        {"G1.kvx", "--frames 1", 1},
        {"G2.kvx", "--frames 1", 1},
        {"G3.kvx", "--frames 1", 1},
        {"G4.kvx", "--frames 1", 1},
        {"G7.kvx", "--frames 2", 1}, // the title
        {"s1.dat", "--start 0 --stage 1 --frames 1", 1},
        {"s2.dat", "--start 0 --stage 2 --frames 1", 1},
        {"s3.dat", "--start 0 --stage 3 --frames 1", 1},
        {"s4.dat", "--start 0 --stage 4 --frames 1", 1},
        {"s5.dat", "--start 0 --stage 5 --frames 1", 1},
        {"font.ttf", "--frames 1", 0}, // the system's copy takes over
    };
    for (const File& f : files)
        for (Damage d : {Damage::Missing, Damage::Empty, Damage::Short, Damage::Random, Damage::Folder}) {
            SCOPED_TRACE(std::string(f.name) + ", " + Name(d));
            const TempFolder temp;
            LinkContent(temp.path);
            Apply(d, temp / f.name);
            const std::string cmd = std::string(KORVAXION_GAME_DIR) + "/korvaxion-sim " + f.run + " --dir " +
                                    temp.String() + " --record " + (temp / "Record.dat").string() + " 2>" +
                                    (temp / "stderr.txt").string();
            const int raw = std::system(cmd.c_str());
            // Through the shell an abort shows as status 128 + its signal.
            const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            EXPECT_EQ(status, f.status) << cmd;
            const std::string said = ReadBytes(temp / "stderr.txt");
            EXPECT_NE(said.find(std::string("\"").append(f.name).append("\"")), std::string::npos) << said;
            EXPECT_NE(said.find(std::string("\"").append(temp.String()).append("\"")), std::string::npos)
                << said;
        }
}
