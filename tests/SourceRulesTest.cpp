#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

// Game code talks to the machine only through the platform layer: only src/platform and src/app
// may include SDL or other third-party headers.
TEST(SourceRules, OnlyThePlatformLayerAndMainIncludeSdl) {
    const fs::path src = fs::path(KORVAXION_SOURCE_DIR) / "src";
    auto includesThirdParty = [](const std::string& line) {
        const auto hash = line.find_first_not_of(" \t");
        if (hash == std::string::npos || line[hash] != '#' || line.find("include") == std::string::npos)
            return false;
        for (const char* name : {"<SDL", "\"SDL", "<fluidsynth", "<librsvg", "<cairo"})
            if (line.find(name) != std::string::npos) return true;
        return false;
    };
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), src);
        const std::string top = rel.begin()->string();
        if (top == "platform" || top == "app") {
            // The surface and the interface are game-facing: they stay free of SDL too.
            if (rel.parent_path() != fs::path("platform")) continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) EXPECT_FALSE(includesThirdParty(line)) << rel << ": " << line;
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

// The file formats are the ground floor: readers and writers that the game, its tools and its
// fuzzers share, knowing nothing of the game above them.
TEST(SourceRules, FileFormatsIncludeOnlyEachOther) {
    const fs::path formats = fs::path(KORVAXION_SOURCE_DIR) / "src" / "formats";
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(formats)) {
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            const auto start = line.find_first_not_of(" \t");
            if (start == std::string::npos || line.compare(start, 8, "#include") != 0) continue;
            const auto quote = line.find('"');
            if (quote == std::string::npos) continue; // a system header
            EXPECT_EQ(line.compare(quote + 1, 8, "formats/"), 0) << entry.path().filename() << ": " << line;
        }
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

namespace {

// Whether line holds word as a whole identifier.
bool HasWord(std::string_view line, std::string_view word) {
    auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t at = line.find(word); at != std::string_view::npos; at = line.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || !isName(line[at - 1])) && (end == line.size() || !isName(line[end]))) return true;
    }
    return false;
}

// fopen with a mode that reads ("r", "a+", "w+" ...); writing and creating stay allowed.
bool OpensForReading(std::string_view line) {
    const size_t call = line.find("fopen(");
    if (call == std::string_view::npos || !HasWord(line, "fopen")) return false;
    const size_t mode = line.find(", \"", call);
    if (mode == std::string_view::npos) return true; // a mode it cannot see: not allowed either
    const size_t end = line.find('"', mode + 3);
    const std::string_view letters = line.substr(mode + 3, end - mode - 3);
    return letters.find_first_of("r+") != std::string_view::npos;
}

} // namespace

// Every file is read whole through the bounded reader and every save goes through the atomic
// writer, so no plain file stream, and no library call that opens a file by its path, appears in
// the game, its backends or its programs. The writers of src/formats may write with a stream.
TEST(SourceRules, FilesAreReadOnlyThroughTheBoundedReader) {
    const fs::path src = fs::path(KORVAXION_SOURCE_DIR) / "src";
    const char* const readers[] = {"ifstream",       "wifstream",      "fstream",      "wfstream",
                                   "basic_ifstream", "basic_fstream",  "filebuf",      "basic_filebuf",
                                   "freopen",        "SDL_RWFromFile", "SDL_LoadFile", "IMG_Load",
                                   "Mix_LoadWAV",    "Mix_LoadMUS",    "TTF_OpenFont", "fluid_player_add"};
    const char* const writers[] = {"ofstream", "wofstream", "basic_ofstream"};
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), src);
        const bool formats = rel.begin()->string() == "formats";
        std::ifstream in(entry.path());
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            std::string_view line = text;
            line = line.substr(0, line.find("//"));
            if (formats && line.starts_with("#include <fstream>")) continue; // for its writers
            const std::string where = rel.string() + ":" + std::to_string(number) + ": " + text;
            for (const char* word : readers) EXPECT_FALSE(HasWord(line, word)) << where;
            if (!formats) {
                for (const char* word : writers) EXPECT_FALSE(HasWord(line, word)) << where;
            }
            EXPECT_FALSE(OpensForReading(line)) << where;
        }
        ++checked;
    }
    EXPECT_GT(checked, 100);
}
