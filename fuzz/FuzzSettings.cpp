// Any bytes as a settings file: every setting and problem names a line of the file, and a setting
// written back is read back, with every other line kept.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/IniText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IniText ini(std::string_view(reinterpret_cast<const char*>(data), size));
    const size_t lines = ini.Entries().size() + ini.Problems().size();
    for (const IniText::Entry& e : ini.Entries())
        if (e.Line < 1 || ini.Line(e.Line).empty()) __builtin_trap();
    for (const IniText::Problem& p : ini.Problems())
        if (p.Line < 1 || ini.Line(p.Line).empty()) __builtin_trap();
    ini.Set("keys", "fire", "Left Shift");
    const IniText again(ini.Text());
    const IniText::Entry* fire = again.Find("keys", "fire");
    if (!fire || fire->Value != "Left Shift") __builtin_trap();
    // One line more at most, plus the section's header and a blank line before it.
    const size_t after = again.Entries().size() + again.Problems().size();
    if (after < lines || after > lines + 1) __builtin_trap();
    return 0;
}
