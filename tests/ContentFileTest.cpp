// The one reader every content file goes through, the look at a font file before it is used, the
// choice of font at start-up, and how bytes from a file are quoted in a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "TempFolder.h"
#include "core/Game.h"
#include "formats/ContentFile.h"
#include "formats/FontFile.h"
#include "formats/QuotedText.h"
#include "platform/headless/HeadlessPlatform.h"

namespace fs = std::filesystem;

namespace {

const std::string kFont = std::string(KORVAXION_GAME_DIR) + "/font.ttf";

std::vector<uint8_t> FontBytes() {
    std::ifstream in(kFont, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

TEST(ContentFile, ReadsOrdinaryFilesUpToTheCapAndNamesEveryOtherCase) {
    const TempFolder temp;
    Write(temp / "ten", std::vector<uint8_t>(10, 7));
    Write(temp / "empty", {});
    fs::create_directory(temp / "folder");
    ASSERT_EQ(mkfifo((temp / "pipe").c_str(), 0600), 0); // nobody writes: opening must not wait
    struct Case {
        const char* name;
        size_t cap;
        ContentFault fault;
        const char* why;
    } cases[] = {
        {"ten", 10, ContentFault::None, ""},
        {"ten", 9, ContentFault::TooLarge, "larger than 9 bytes"},
        {"ten", SIZE_MAX, ContentFault::None, ""},
        {"empty", 9, ContentFault::None, ""},
        {"nothing", 9, ContentFault::Missing, "missing"},
        {"ten/below", 9, ContentFault::Missing, "missing"},
        {"folder", 9, ContentFault::NotAFile, "folder"},
        {"pipe", 9, ContentFault::NotAFile, "not an ordinary file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " cap " + std::to_string(c.cap));
        const ContentFile f = ReadContentFile((temp / c.name).string(), c.cap);
        EXPECT_EQ(f.Fault, c.fault);
        EXPECT_NE(f.Why.find(c.why), std::string::npos) << f.Why;
        EXPECT_EQ(f.Bytes.size(), f.Ok() ? fs::file_size(temp / c.name) : 0u);
    }
}

// A file's stated size is only a hint: one that says 0 and holds several kilobytes (the kernel's
// own files do) is read to its end, and still no further than the cap.
TEST(ContentFile, ReadsPastTheStatedSizeToTheEndOrTheCap) {
    const ContentFile whole = ReadContentFile("/proc/self/maps", 1u << 20);
    ASSERT_TRUE(whole.Ok()) << whole.Why;
    ASSERT_GT(whole.Bytes.size(), 4096u); // more than one look past the stated end
    EXPECT_EQ(whole.Bytes.back(), '\n');
    const ContentFile cut = ReadContentFile("/proc/self/maps", whole.Bytes.size() / 2);
    EXPECT_EQ(cut.Fault, ContentFault::TooLarge);
    EXPECT_TRUE(cut.Bytes.empty());
}
TEST(ContentFile, BytesQuotedFromAFileAreEscapedAndCut) {
    EXPECT_EQ(QuoteFileBytes("12x"), "\"12x\"");
    EXPECT_EQ(QuoteFileBytes(std::string("a\x01\xff\"\\b\n", 7)), "\"a\\x01\\xFF\\\"\\\\b\\x0A\"");
    EXPECT_EQ(QuoteFileBytes(std::string(30, 'z'), 4), "\"zzzz...\"");
}

TEST(FontFile, TheShippedFontPassesAndDamageIsNamed) {
    const std::vector<uint8_t> good = FontBytes();
    ASSERT_GT(good.size(), 1000u);
    EXPECT_EQ(CheckFontFile(good), "");

    std::vector<uint8_t> noCmap = good;
    const size_t tables = static_cast<size_t>(good[4] << 8 | good[5]);
    for (size_t i = 0; i < tables; ++i)
        if (std::equal(noCmap.begin() + 12 + 16 * i, noCmap.begin() + 16 + 16 * i, "cmap"))
            noCmap[12 + 16 * i] = 'x';
    std::vector<uint8_t> noise(4096);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* why;
    } cases[] = {
        {"empty", {}, "empty"},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), "cut short"},
        {"no cmap", noCmap, "no \"cmap\" table"},
        {"noise", noise, "not a TrueType or OpenType font"},
    };
    for (const Case& c : cases) EXPECT_NE(CheckFontFile(c.bytes).find(c.why), std::string::npos) << c.name;
}

// font.ttf beside the game, else the system's copy; with neither the game ends naming font.ttf.
TEST(FontFile, StartUpFallsBackToTheSystemCopyAndEndsWhenThereIsNone) {
    const std::vector<uint8_t> good = FontBytes();
    struct Case {
        const char* beside; // good, cut, folder
        bool systemCopy;
        bool ok;
        const char* said; // in the one message, if any
    } cases[] = {
        {"good", false, true, nullptr},
        {"cut", true, true, "goes on with the system's copy"},
        {"folder", true, true, "it is a folder"},
        {"cut", false, false, "cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.beside) + (c.systemCopy ? " with" : " without") + " a system copy");
        const TempFolder temp;
        if (c.beside[0] == 'g') Write(temp / "font.ttf", good);
        if (c.beside[0] == 'c')
            Write(temp / "font.ttf", std::vector<uint8_t>(good.begin(), good.begin() + 5000));
        if (c.beside[0] == 'f') fs::create_directory(temp / "font.ttf");
        HeadlessPlatform host;
        Game g(host, temp.String(), 1);
        g.SystemFontPath = c.systemCopy ? kFont : (temp / "no-such-font.ttf").string();
        EXPECT_EQ(g.CheckFont(), c.ok);
        EXPECT_EQ(g.Failed, !c.ok);
        ASSERT_EQ(host.Errors.size(), c.said ? 1u : 0u);
        if (!c.said) continue;
        EXPECT_NE(host.Errors[0].find(c.said), std::string::npos) << host.Errors[0];
        EXPECT_NE(host.Errors[0].find("\"font.ttf\" in the folder \"" + temp.String() + "\""),
                  std::string::npos)
            << host.Errors[0];
    }
}
