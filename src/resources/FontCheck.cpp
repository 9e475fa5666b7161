// Choosing the text font at start-up: the copy beside the game, else the system's copy of it.
#include "core/Game.h"
#include "formats/ContentFile.h"
#include "formats/FontFile.h"

namespace {

// Empty when the platform now draws text in the font at path; else why not.
std::string UseFontAt(Platform& host, const std::string& path) {
    ContentFile font = ReadContentFile(path, ContentCap::Font);
    if (!font.Ok()) return font.Why;
    std::string why = CheckFontFile(font.Bytes);
    // Handed over, not copied: 4 MB of fresh memory costs the first picture time.
    if (why.empty() && !host.UseFont(std::move(font.Bytes)))
        why = "it is damaged (its digits cannot be drawn)";
    return why;
}

} // namespace

bool Game::CheckFont() {
    const std::string why = UseFontAt(Host, ProgramPath("font.ttf"));
    if (why.empty()) return true;
    if (SystemFontPath.empty()) {
        FatalFile("font", "font.ttf", why);
        return false;
    }
    const std::string fallbackWhy = UseFontAt(Host, SystemFontPath);
    if (fallbackWhy.empty()) {
        Host.ShowError("The font file \"font.ttf\" in the folder \"" + ProgramDirectory +
                       "\" cannot be used: " + why +
                       ". The game goes on with the system's copy of the font, \"" + SystemFontPath + "\".");
        return true;
    }
    FatalFile("font", "font.ttf",
              why + "; nor can the system's copy, \"" + SystemFontPath + "\" (" + fallbackWhy + ")");
    return false;
}
