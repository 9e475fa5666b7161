/*
 * Finds, reads and saves the player's settings file. Load starts again from the defaults each
 * time, then gathers problems from the file's parse and from ReadSettings into one list in line
 * order. Save writes the settings back through the same IniText that Load filled, so lines the
 * settings do not touch keep their text.
 */
#include "platform/sdl/SettingsFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "formats/AtomicFile.h"
#include "formats/ContentFile.h"
#include "formats/QuotedText.h"

namespace fs = std::filesystem;

std::string SettingsFile::DefaultPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // Only an absolute XDG_CONFIG_HOME is used; an empty or relative one falls back to HOME.
    if (config && config[0] == '/') {
        base = config;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.config";
    } else {
        return {};
    }
    return base + "/korvaxion/settings.ini";
}

void SettingsFile::Load(const std::string& path) {
    path_ = path;
    problems_.clear();
    // Everything is reset before reading, so nothing from an earlier Load survives a failed or
    // empty one.
    ini_ = IniText();
    settings_ = DefaultSettings();
    writable_ = true;
    if (path.empty()) return;
    const ContentFile file = ReadContentFile(path, ContentCap::Settings);
    // A missing file is not a problem: the defaults stand and writable_ stays true, so the first
    // Save creates it.
    if (file.Fault == ContentFault::Missing) return;
    if (!file.Ok()) {
        // A file that exists but cannot be read is never overwritten by Save.
        writable_ = false;
        problems_.push_back({0, "cannot be used: " + file.Why + "; the defaults are used"});
        return;
    }
    ini_ = IniText(std::string_view(reinterpret_cast<const char*>(file.Bytes.data()), file.Bytes.size()));
    for (const IniText::Problem& p : ini_.Problems())
        problems_.push_back(
            {p.Line, QuoteFileBytes(ini_.Line(p.Line), 40) + " " + p.Why + "; left as it is"});
    settings_ = ReadSettings(ini_, problems_);
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const SettingsProblem& a, const SettingsProblem& b) { return a.Line < b.Line; });
}

std::vector<std::string> SettingsFile::Messages() const {
    std::vector<std::string> messages;
    for (const SettingsProblem& p : problems_)
        messages.push_back(p.Line > 0 ? path_ + " line " + std::to_string(p.Line) + ": " + p.Why
                                      : path_ + ": " + p.Why);
    return messages;
}

bool SettingsFile::Save(const PlayerSettings& settings) {
    settings_ = settings;
    if (!writable_ || path_.empty()) return false;
    const std::string before = ini_.Text();
    WriteSettings(settings, ini_);
    const std::string text = ini_.Text();
    // An unchanged text is written anyway when the file does not yet exist.
    if (text == before && fs::exists(path_)) return true;
    std::error_code ec;
    // The error is ignored here; a folder that cannot be made shows up as WriteAtomically's
    // failure.
    fs::create_directories(fs::path(path_).parent_path(), ec);
    return WriteAtomically(path_, std::vector<uint8_t>(text.begin(), text.end()));
}
