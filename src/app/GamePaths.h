#pragma once
// Where the game reads its content and keeps its record: beside the program in a build folder, or
// in the installed data folder with the record in the user's data folder.
#include <functional>
#include <string>

struct GamePaths {
    std::string Content;         // the folder of sheets, stages, music and sounds
    std::string Record;          // Record.dat, read and saved
    std::string InstalledRecord; // read until Record holds play of its own
};

// programFolder: where the executable is. installedContent: the content folder relative to it
// once installed. userDataFolder: the user's data folder with a trailing slash, or empty; asked
// only when needed, as asking creates it.
GamePaths ChooseGamePaths(const std::string& programFolder, const std::string& installedContent,
                          bool programFolderWritable, const std::function<std::string()>& userDataFolder);
