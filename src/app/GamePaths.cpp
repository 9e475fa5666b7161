#include "app/GamePaths.h"

#include <filesystem>

namespace fs = std::filesystem;

GamePaths ChooseGamePaths(const std::string& programFolder, const std::string& installedContent,
                          bool programFolderWritable, const std::function<std::string()>& userDataFolder) {
    GamePaths p;
    p.Content = programFolder;
    bool installed = false;
    std::error_code ec;
    // A folder with the first sheet beside the game is a build folder (or a copy of one).
    if (!fs::exists(fs::path(programFolder) / "G1.kvx", ec)) {
        const fs::path shared = (fs::path(programFolder) / installedContent).lexically_normal();
        if (fs::is_directory(shared, ec)) {
            p.Content = shared.string();
            installed = true;
        }
    }
    p.InstalledRecord = p.Content + "/Record.dat";
    p.Record = p.InstalledRecord;
    if (!installed && programFolderWritable) return p;
    const std::string data = userDataFolder();
    if (data.empty()) return p;
    p.Record = data + "Record.dat";
    // Earlier builds kept it one folder deeper (korvaxion/korvaxion).
    const std::string deeper = data + "korvaxion/Record.dat";
    if (fs::is_regular_file(deeper, ec)) p.InstalledRecord = deeper;
    return p;
}
