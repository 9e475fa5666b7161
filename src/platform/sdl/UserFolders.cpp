#include "platform/sdl/UserFolders.h"

#include <cstdlib>
#include <filesystem>

#include "formats/ContentFile.h"

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// An XDG base folder: its variable when that holds an absolute path, else the home's default.
std::string BaseFolder(const char* variable, const char* underHome) {
    const std::string set = Env(variable);
    if (!set.empty() && set.front() == '/') return set;
    const std::string home = Env("HOME");
    return home.empty() ? "" : home + "/" + underHome;
}

} // namespace

std::string HomeFolder() {
    return Env("HOME");
}

std::string UserDataFolder() {
    const std::string base = BaseFolder("XDG_DATA_HOME", ".local/share");
    if (base.empty()) return "";
    const fs::path folder = fs::path(base) / "korvaxion";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return "";
    return folder.string() + "/";
}

std::string PicturesFolderSetting(std::string_view userDirs, std::string_view home) {
    constexpr std::string_view key = "XDG_PICTURES_DIR=";
    std::string found;
    size_t at = 0;
    while (at < userDirs.size()) {
        size_t end = userDirs.find('\n', at);
        if (end == std::string_view::npos) end = userDirs.size();
        std::string_view line = userDirs.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (!line.starts_with(key)) continue;
        line.remove_prefix(key.size());
        if (line.size() < 2 || line.front() != '"') continue;
        const size_t close = line.find('"', 1);
        if (close == std::string_view::npos) continue;
        const std::string_view value = line.substr(1, close - 1);
        // The file's format allows only "$HOME/..." or an absolute path.
        if (value == "$HOME" || value.starts_with("$HOME/"))
            found = std::string(home) + std::string(value.substr(5));
        else if (value.starts_with("/"))
            found = std::string(value);
    }
    return found;
}

std::string UserPicturesFolder() {
    const std::string config = BaseFolder("XDG_CONFIG_HOME", ".config");
    const std::string home = Env("HOME");
    if (config.empty()) return "";
    // Never waits on a pipe nor fills memory from a device: no setting, the data folder.
    const ContentFile dirs = ReadContentFile(config + "/user-dirs.dirs", ContentCap::DesktopSetting);
    if (!dirs.Ok()) return "";
    const std::string folder = PicturesFolderSetting(
        std::string_view(reinterpret_cast<const char*>(dirs.Bytes.data()), dirs.Bytes.size()), home);
    std::error_code ec;
    // A turned-off pictures folder is set to the home itself: not a place to drop files.
    if (folder.empty() || fs::path(folder).lexically_normal() == fs::path(home).lexically_normal() ||
        !fs::is_directory(folder, ec))
        return "";
    return folder;
}
