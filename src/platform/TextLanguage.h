#pragma once
// The language of the window-font texts: the game's own Japanese texts, or our English ones. The
// desktop's language decides unless the player has chosen one.
#include <cstdint>
#include <string_view>

enum class TextLanguage : uint8_t { English, Japanese };
enum class LanguageChoice : uint8_t { Desktop, English, Japanese };

// The locale variables that name the language of messages, strongest first; empty when unset.
struct LocaleVariables {
    std::string_view LcAll, LcMessages, Lang;
};
LocaleVariables LocaleFromEnvironment();

// Japanese when the first of LC_ALL, LC_MESSAGES and LANG that is set names Japanese ("ja",
// "ja_JP.UTF-8", "ja@..."), English otherwise; a choice other than Desktop decides by itself.
TextLanguage ChooseTextLanguage(const LocaleVariables& locale,
                                LanguageChoice choice = LanguageChoice::Desktop);
