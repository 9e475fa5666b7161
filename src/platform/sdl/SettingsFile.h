#pragma once
// The player's settings file, settings.ini in the user's config folder (or one named on the
// command line): read at start-up, saved whole whenever a setting changes. A missing file is the
// defaults; a line that cannot be used is named once and its default used; the file's own lines
// (comments, lines for other versions) stay as they are on every save.
#include <string>
#include <vector>

#include "formats/IniText.h"
#include "platform/sdl/PlayerSettings.h"

class SettingsFile {
  public:
    // $XDG_CONFIG_HOME/korvaxion/settings.ini, else ~/.config/korvaxion/settings.ini; empty when
    // there is no home either.
    static std::string DefaultPath();

    // Reads path; Messages() then says what could not be used, one line each.
    void Load(const std::string& path);
    const PlayerSettings& Settings() const { return settings_; }
    // Each as "PATH line N: why".
    std::vector<std::string> Messages() const;
    // The same, line by line (line 0: the whole file).
    const std::vector<SettingsProblem>& Problems() const { return problems_; }
    const std::string& Path() const { return path_; }

    // Keeps settings and writes the file if its text changes. A file that exists but could not be
    // read is never written over. False when the save failed.
    bool Save(const PlayerSettings& settings);

  private:
    std::string path_;
    IniText ini_;
    PlayerSettings settings_ = DefaultSettings();
    std::vector<SettingsProblem> problems_;
    bool writable_ = true;
};
