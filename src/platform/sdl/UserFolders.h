#pragma once
// The user's folders the game writes into.
#include <string>
#include <string_view>

// The user's home folder ($HOME), or empty when unset.
std::string HomeFolder();

// The game's folder in the user's data folder (one "korvaxion" level), with a trailing slash and
// created if need be; empty when there is no home to put it in.
std::string UserDataFolder();

// The pictures folder named by the user's desktop settings (user-dirs.dirs), or empty when it
// names none, only the home folder, or one that does not exist.
std::string UserPicturesFolder();

// XDG_PICTURES_DIR from the text of a user-dirs.dirs file, with $HOME expanded; empty if unset.
std::string PicturesFolderSetting(std::string_view userDirs, std::string_view home);
