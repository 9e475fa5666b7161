// The settings file's text: read with its line numbers, and written back changing only the lines
// of the settings that changed.
#include <gtest/gtest.h>

#include <string>

#include "formats/IniText.h"

TEST(IniText, ReadsSettingsWithTheirLinesAndNamesEveryLineItCannotRead) {
    // The text mixes CRLF and LF endings, comments after values with # and ;, a ':' separator, an
    // unclosed section, a line with no name, a 400-character value and a repeated [keys] section.
    // Line numbers count from 1.
    const IniText ini("# my keys\r\n"
                      "[keys]\r\n"
                      "fire = Space\n"
                      "  special=X  # the one by the Z\n"
                      "pause = Left Shift ; the one by the Z\n"
                      "\n"
                      "; music\n"
                      "[Sound]\n"
                      "music: 3\n"
                      "garbage here\n"
                      "[window\n"
                      "= 4\n"
                      "effects = " +
                      std::string(400, '7') +
                      "\n"
                      "[keys]\n"
                      "fire = Return\n"
                      "colour = blue\n");
    struct Want {
        int Line;
        const char *Section, *Name, *Value;
    };
    const Want want[] = {{3, "keys", "fire", "Space"},       {4, "keys", "special", "X"},
                         {5, "keys", "pause", "Left Shift"}, {9, "Sound", "music", "3"},
                         {15, "keys", "fire", "Return"},     {16, "keys", "colour", "blue"}};
    ASSERT_EQ(ini.Entries().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const IniText::Entry& e = ini.Entries()[i];
        EXPECT_EQ(e.Line, want[i].Line);
        EXPECT_EQ(e.Section, want[i].Section) << e.Line;
        EXPECT_EQ(e.Name, want[i].Name) << e.Line;
        EXPECT_EQ(e.Value, want[i].Value) << e.Line;
    }
    // Find matches section and name regardless of case.
    ASSERT_NE(ini.Find("KEYS", "Fire"), nullptr);
    EXPECT_EQ(ini.Find("keys", "fire")->Value, "Return") << "the later line counts";
    EXPECT_EQ(ini.Find("window", "scale"), nullptr);

    std::vector<int> problemLines;
    for (const IniText::Problem& p : ini.Problems()) problemLines.push_back(p.Line);
    EXPECT_EQ(problemLines, (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(ini.Problems()[0].Why, "is not a \"name = value\" line");
    EXPECT_EQ(ini.Problems()[3].Why, "is too long");
}

TEST(IniText, ASaveRewritesOnlyTheChangedLineAndKeepsEveryOther) {
    const std::string mine = "# mine\n"
                             "[keys]\n"
                             "fire = Z   # by the X\n"
                             "wobble = 3\n"
                             "\n"
                             "[sound]\n"
                             "this line is not mine\n"
                             "music = 10\n";
    struct Case {
        const char* Text;
        const char *Section, *Name, *Value;
        const char* Saved;
    };
    // An empty text gets its section created. A changed value keeps the line's spacing and
    // comment. A new name goes after the section's last setting, and a new section is added after
    // a blank line. The same value leaves the text unchanged. With duplicates, the later line is
    // rewritten. CRLF and a missing final newline come out as LF lines. A section seen twice gets
    // a new one added at the end.
    const Case cases[] = {
        {"", "keys", "fire", "Space", "[keys]\nfire = Space\n"}, // no file yet
        {mine.c_str(), "keys", "fire", "Space",
         "# mine\n[keys]\nfire = Space   # by the X\nwobble = 3\n\n[sound]\nthis line is not mine\nmusic = "
         "10\n"},
        {mine.c_str(), "keys", "special", "X",
         "# mine\n[keys]\nfire = Z   # by the X\nwobble = 3\nspecial = X\n\n[sound]\nthis line is not "
         "mine\nmusic = "
         "10\n"},
        {mine.c_str(), "window", "scale", "2",
         "# mine\n[keys]\nfire = Z   # by the X\nwobble = 3\n\n[sound]\nthis line is not mine\nmusic = "
         "10\n\n[window]\nscale = 2\n"},
        {mine.c_str(), "keys", "fire", "Z", mine.c_str()}, // the same value: the line stays as it was
        {"[keys]\nfire = Z\nfire = X\n", "keys", "fire", "C",
         "[keys]\nfire = Z\nfire = C\n"}, // the one in force
        {"[sound]\r\nmusic = 1", "sound", "music", "3", "[sound]\nmusic = 3\n"},
        {"[keys]\n[sound]\n", "keys", "up", "W", "[keys]\n[sound]\n\n[keys]\nup = W\n"}, // opened again
    };
    for (const Case& c : cases) {
        IniText ini(c.Text);
        ini.Set(c.Section, c.Name, c.Value);
        EXPECT_EQ(ini.Text(), c.Saved) << c.Text << " with " << c.Name;
        // After Set, Find returns the new value.
        EXPECT_EQ(ini.Find(c.Section, c.Name)->Value, c.Value);
    }
}
