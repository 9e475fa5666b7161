#include "platform/TextLanguage.h"

#include <cstdlib>

namespace {
std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}
} // namespace

LocaleVariables LocaleFromEnvironment() {
    return {Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}

TextLanguage ChooseTextLanguage(const LocaleVariables& locale, LanguageChoice choice) {
    if (choice == LanguageChoice::English) return TextLanguage::English;
    if (choice == LanguageChoice::Japanese) return TextLanguage::Japanese;
    // As the C library reads them: the first one set wins, even when it names no language ("C").
    std::string_view name = locale.Lang;
    if (!locale.LcAll.empty())
        name = locale.LcAll;
    else if (!locale.LcMessages.empty())
        name = locale.LcMessages;
    // The language code ends at the territory, the code set or the modifier ("jam" is not "ja").
    const bool japanese = name.starts_with("ja") && (name.size() == 2 || name[2] == '_' || name[2] == '.' ||
                                                     name[2] == '@' || name[2] == '-');
    return japanese ? TextLanguage::Japanese : TextLanguage::English;
}
