// The page keeps no settings file: its config folder is not kept between visits (only the data
// folder is), and the INI reader's library cannot be built for it here. What the player chooses
// in the settings panel lasts for the visit; the file reads as empty and nothing is written to it.
#include "formats/IniText.h"

IniText::IniText(std::string_view) {}

void IniText::Parse() {}

const IniText::Entry* IniText::Find(std::string_view, std::string_view) const {
    return nullptr;
}

void IniText::Set(std::string_view, std::string_view, std::string_view) {}

std::string IniText::Text() const {
    return {};
}
