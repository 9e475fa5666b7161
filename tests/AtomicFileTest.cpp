// Saves: whole or not at all, never through a link or a pipe someone put in the folder, and two
// programs saving the same file at once both succeed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "TempFolder.h"
#include "formats/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

std::string Text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool IsRecord(std::string_view name) {
    return name == "Record.dat";
}

} // namespace

// Whatever is put at the save's temporary names or at the file itself, nothing outside the folder
// changes and the file ends up an ordinary file holding the new bytes. Only a folder in the
// file's place stops the save: it is never removed. The next start takes away what was put at
// the temporary names (links and pipes by their name, never their target), but not a folder.
TEST(AtomicFile, ASaveNeverWritesThroughWhatIsPutInTheFolder) {
    enum class Thing { DanglingLink, LinkToAFile, Folder, Pipe };
    const char* const names[] = {"a dangling link", "a link to a file", "a folder", "a pipe"};
    for (const Thing thing : {Thing::DanglingLink, Thing::LinkToAFile, Thing::Folder, Thing::Pipe})
        for (const bool atTarget : {false, true}) {
            SCOPED_TRACE(std::string(names[static_cast<int>(thing)]) +
                         (atTarget ? " at the file" : " at the temporary names"));
            const TempFolder temp;
            const fs::path folder = temp / "game";
            fs::create_directory(folder);
            std::ofstream(temp / "theirs") << "theirs";
            const fs::path target = folder / "Record.dat";
            auto plant = [&](const fs::path& at) {
                switch (thing) {
                case Thing::DanglingLink:
                    fs::create_symlink("../victim", at); // one folder up, not there yet
                    break;
                case Thing::LinkToAFile:
                    fs::create_symlink("../theirs", at);
                    break;
                case Thing::Folder:
                    fs::create_directory(at);
                    std::ofstream(at / "inside") << "kept";
                    break;
                case Thing::Pipe:
                    ASSERT_EQ(mkfifo(at.c_str(), 0600), 0);
                    break;
                }
            };
            // The older fixed name, and one of the names saves take now.
            const std::vector<fs::path> temps = {folder / "Record.dat.new", folder / "Record.dat.Ab12Cd.new"};
            if (atTarget)
                plant(target);
            else
                for (const fs::path& t : temps) plant(t);
            const std::vector<std::string> planted = Names(folder);

            const bool folderInTheWay = atTarget && thing == Thing::Folder;
            EXPECT_EQ(WriteAtomically(target.string(), Bytes("new record")), !folderInTheWay);
            EXPECT_FALSE(fs::exists(fs::symlink_status(temp / "victim")));
            EXPECT_EQ(Text(temp / "theirs"), "theirs");
            if (folderInTheWay) {
                EXPECT_EQ(Text(target / "inside"), "kept");
                EXPECT_EQ(Names(folder), planted) << "nothing left behind";
            } else {
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
                EXPECT_EQ(Text(target), "new record");
                std::vector<std::string> expected = planted;
                if (!atTarget) expected.insert(expected.begin(), "Record.dat");
                EXPECT_EQ(Names(folder), expected) << "nothing left behind";
            }

            RemoveAtomicLeftovers(folder.string(), IsRecord);
            for (const fs::path& t : temps)
                EXPECT_EQ(fs::exists(fs::symlink_status(t)), !atTarget && thing == Thing::Folder) << t;
            EXPECT_FALSE(fs::exists(fs::symlink_status(temp / "victim")));
            EXPECT_EQ(Text(temp / "theirs"), "theirs");
        }
}

// A save killed before its rename leaves its file; the next start removes it, but not the file a
// save running in another copy of the game holds, nor a file of another name.
TEST(AtomicFile, OnlyTheLeftoversOfCutSavesAreRemoved) {
    const TempFolder temp;
    const char* const leftovers[] = {"Record.dat.new", "Record.dat.x9Y8z7.new"};
    const char* const kept[] = {"Record.dat", "Record.dat.new.txt", "Record.dat.x9Y8.new",
                                "Other.dat.x9Y8z7.new", "Record.dat.Run123.new"};
    for (const char* name : leftovers) std::ofstream(temp / name) << "cut short";
    for (const char* name : kept) std::ofstream(temp / name) << "kept";
    const int running = open((temp / "Record.dat.Run123.new").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(running, 0);
    ASSERT_EQ(flock(running, LOCK_EX), 0);
    RemoveAtomicLeftovers(temp.String(), IsRecord);
    close(running);
    for (const char* name : leftovers) EXPECT_FALSE(fs::exists(temp / name)) << name;
    for (const char* name : kept) EXPECT_EQ(Text(temp / name), "kept") << name;
}

// Copies of the game saving one record at once, while others start and tidy the folder: every
// save succeeds, the file holds one save whole, and nothing is left beside it.
TEST(AtomicFile, ManyCopiesSavingAtOnceEachSaveWhole) {
    const TempFolder temp;
    const std::string target = (temp / "Record.dat").string();
    constexpr int kCopies = 4, kSaves = 40;
    std::atomic<int> failed{0}, writing{kCopies};
    std::vector<std::thread> copies;
    for (int c = 0; c < kCopies; ++c)
        copies.emplace_back([&, c] {
            const std::vector<uint8_t> bytes(843 + 100 * c, static_cast<uint8_t>('a' + c));
            for (int i = 0; i < kSaves; ++i)
                if (!WriteAtomically(target, bytes)) ++failed;
            --writing;
        });
    std::thread starts([&] {
        while (writing > 0) RemoveAtomicLeftovers(temp.String(), IsRecord);
    });
    for (auto& t : copies) t.join();
    starts.join();
    EXPECT_EQ(failed, 0);
    const std::string saved = Text(target);
    ASSERT_GE(saved.size(), 843u);
    const int copy = saved[0] - 'a';
    ASSERT_TRUE(copy >= 0 && copy < kCopies);
    EXPECT_EQ(saved, std::string(843 + 100 * copy, saved[0]));
    EXPECT_EQ(Names(temp.path), std::vector<std::string>{"Record.dat"});
}
