// The window-font texts in both languages: which language the desktop's locale chooses, and that
// every text of either language fits the place it is printed in.
#include <gtest/gtest.h>

#include <string>

#include "formats/ContentFile.h"
#include "platform/TextLanguage.h"
#include "platform/text/TtfText.h"
#include "score/WindowTexts.h"

TEST(WindowTexts, TheFirstLocaleVariableSetChoosesTheLanguageUnlessThePlayerHasChosen) {
    constexpr auto J = TextLanguage::Japanese, E = TextLanguage::English;
    struct Case {
        LocaleVariables locale; // LC_ALL, LC_MESSAGES, LANG
        LanguageChoice choice;
        TextLanguage expected;
    };
    const Case cases[] = {
        {{"", "", ""}, LanguageChoice::Desktop, E},
        {{"", "", "ja_JP.UTF-8"}, LanguageChoice::Desktop, J},
        {{"", "", "ja"}, LanguageChoice::Desktop, J},
        {{"", "", "ja_JP.eucJP@euro"}, LanguageChoice::Desktop, J},
        {{"", "ja_JP.UTF-8", "en_GB.UTF-8"}, LanguageChoice::Desktop, J},
        {{"C", "ja_JP.UTF-8", "ja_JP.UTF-8"}, LanguageChoice::Desktop, E}, // LC_ALL rules, even "C"
        {{"ja_JP.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"}, LanguageChoice::Desktop, J},
        {{"", "", "jam_JM"}, LanguageChoice::Desktop, E}, // Jamaican, not Japanese
        {{"", "", "de_DE.UTF-8"}, LanguageChoice::Desktop, E},
        {{"", "", "en_US.UTF-8"}, LanguageChoice::Japanese, J},
        {{"ja_JP.UTF-8", "", ""}, LanguageChoice::English, E},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseTextLanguage(c.locale, c.choice), c.expected)
            << "LC_ALL=" << c.locale.LcAll << " LC_MESSAGES=" << c.locale.LcMessages
            << " LANG=" << c.locale.Lang << " choice " << static_cast<int>(c.choice);
}

// Each screen prints its texts at a size into a width that ends where its art or its other
// drawing begins: on the option screen, the widest of the game's own lines (a little short of the
// EXIT label); on the extra-option screen, the labels of the last rows (x 216) and, for the MB
// STEALTH entry, its cursor (x 180); the title's line stays inside the picture; the window's hints
// fit their band.
TEST(WindowTexts, EveryTextFitsItsPlaceInBothLanguages) {
    const ContentFile font = ReadContentFile(std::string(KORVAXION_GAME_DIR) + "/font.ttf", ContentCap::Font);
    ASSERT_TRUE(font.Ok()) << font.Why;
    TtfText text;
    ASSERT_TRUE(text.Open(font.Bytes));
    struct Place {
        WindowText first, last;
        int size, width;
    };
    const Place places[] = {
        {WindowText::OptionWave, WindowText::OtanoshimiMore, 15, 320},
        {WindowText::StageSelect1, WindowText::Ninja2, 15, 216 - 15 - 6},
        {WindowText::MbStealth1, WindowText::MbStealth2, 15, 180 - 5 - 4},
        {WindowText::ExtraExit1, WindowText::ExtraExit2, 15, 216 - 5 - 6},
        {WindowText::TitleKeys, WindowText::TitleKeys, 12, 480 - 52 - 8},
        {WindowText::ViewerReplays, WindowText::ViewerReplays, 9, 120},
        {WindowText::ReplayListKeys, WindowText::ReplayUnusable, 10, 200},
        {WindowText::ContinueHint, WindowText::NameDoneHint, 11, 480 - 16},
    };
    int checked = 0;
    for (const Place& p : places)
        for (int t = static_cast<int>(p.first); t <= static_cast<int>(p.last); ++t)
            for (TextLanguage language : {TextLanguage::Japanese, TextLanguage::English}) {
                const std::string_view words = TextOf(static_cast<WindowText>(t), language);
                EXPECT_LE(text.Width(p.size, words), p.width) << words;
                ++checked;
            }
    EXPECT_EQ(checked, 2 * static_cast<int>(WindowText::Count)) << "every text has its place";
}
