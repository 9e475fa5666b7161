// The game on a desktop: no display, the user's folders, and screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "TempFolder.h"
#include "platform/Surface.h"
#include "platform/SurfacePng.h"
#include "platform/sdl/DisplayCheck.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/UserFolders.h"

namespace fs = std::filesystem;

// Each case gives the requested driver, DISPLAY and WAYLAND_DISPLAY, plus the driver SDL chose
// (null for none yet). When a display is set but the chosen driver is not its matching x11 or
// wayland one, the reason quotes that display. When a driver was asked for, choosing it, or
// choosing nothing yet, gives no reason.
TEST(DisplayCheck, OnlyADesktopOrADriverChosenOnPurposeCountsAsADisplay) {
    struct Case {
        DisplaySettings Settings;
        const char* Chosen;
        const char* Reason; // empty: the game may open its window
    };
    const Case cases[] = {
        {{"", ":0", ""}, nullptr, ""},
        {{"", ":0", ""}, "x11", ""},
        {{"", "", "wayland-0"}, "wayland", ""},
        {{"", "", ""},
         nullptr,
         "neither DISPLAY nor WAYLAND_DISPLAY is set; start the game from a desktop session"},
        // SDL falls back to the console when the X server is gone: nobody would see the window.
        {{"", ":7", ""}, "KMSDRM", "cannot reach the display \":7\""},
        {{"", ":7", ""}, "", "cannot reach the display \":7\""},
        {{"", "", "wayland-1"}, "offscreen", "cannot reach the display \"wayland-1\""},
        {{"dummy", "", ""}, nullptr, ""},
        {{"dummy", "", ""}, "dummy", ""},
        {{"kmsdrm", "", ""}, "KMSDRM", ""},
    };
    // The failure message prints the three settings in the field order RequestedDriver, Display,
    // WaylandDisplay.
    for (const Case& c : cases)
        EXPECT_EQ(NoDisplayReason(c.Settings, c.Chosen), c.Reason)
            << c.Settings.RequestedDriver << "|" << c.Settings.Display << "|" << c.Settings.WaylandDisplay
            << " chosen " << (c.Chosen ? c.Chosen : "none");

    // A driver is forced only when X alone is set and none was requested. With Wayland present, or
    // a driver asked for, nothing is forced and null comes back.
    EXPECT_STREQ(OnlyDriverToTry({"", ":0", ""}), "x11");
    EXPECT_EQ(OnlyDriverToTry({"", ":0", "wayland-0"}), nullptr);
    EXPECT_EQ(OnlyDriverToTry({"", "", "wayland-0"}), nullptr);
    EXPECT_EQ(OnlyDriverToTry({"dummy", ":0", ""}), nullptr);
}

// PicturesFolderSetting takes the file's text and the home folder. Only a double-quoted value that
// is absolute or starts with $HOME followed by a slash or the closing quote counts, and $HOME is
// replaced by the home folder. Leading spaces are skipped, comment lines ignored, and the last
// matching line wins. Anything else gives an empty string.
TEST(UserFolders, ThePicturesFolderComesFromTheUsersDesktopSettings) {
    struct Case {
        const char* Text;
        const char* Folder;
    };
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ann/Pictures"},
        {"# written by xdg-user-dirs-update\n  XDG_PICTURES_DIR=\"$HOME/Bilder\"", "/home/ann/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/shots\"\n", "/srv/shots"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ann"},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/ann/B"},
        {"#XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", ""},
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},  // unquoted: not the file's format
        {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},    // relative: not the file's format
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""}, // not $HOME
        {"XDG_PICTURES_DIR=\"$HOME/Pictures", ""},  // cut short
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PicturesFolderSetting(c.Text, "/home/ann"), c.Folder) << c.Text;
}

// Whatever is put in place of the desktop's settings, F12 neither waits on it nor fills memory
// from it: the settings name no pictures folder, and the picture goes to the data folder at once.
TEST(UserFolders, ADamagedSettingsFileNamesNoPicturesFolder) {
    TempFolder temp;
    fs::create_directories(temp / "config");
    fs::create_directories(temp / "Pictures");
    // XDG_CONFIG_HOME points the lookup at the temp folder. The well-formed file written first
    // proves that this file is the one being read before the damaged ones replace it.
    setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
    const fs::path dirs = temp / "config" / "user-dirs.dirs";
    const std::string setting = "XDG_PICTURES_DIR=\"" + (temp / "Pictures").string() + "\"\n";
    std::ofstream(dirs) << setting;
    EXPECT_EQ(UserPicturesFolder(), (temp / "Pictures").string());
    struct Case {
        const char* What;
        void (*Make)(const fs::path& at, const std::string& setting);
    };
    // One replacement is a FIFO with no writer, which would block a plain read. Another is
    // /dev/zero, which never ends, and the last is a 3 GB file. Each must give an empty name, and
    // the test finishing at all shows nothing waited.
    const Case cases[] = {
        {"a pipe", [](const fs::path& at, const std::string&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
        {"a link to /dev/zero",
         [](const fs::path& at, const std::string&) { fs::create_symlink("/dev/zero", at); }},
        {"a 3 GB file",
         [](const fs::path& at, const std::string& text) {
             std::ofstream(at) << text;
             fs::resize_file(at, 3ull << 30); // sparse: takes no room
         }},
    };
    for (const Case& c : cases) {
        // The old entry is removed first because mkfifo and create_symlink fail on a path that
        // already exists.
        fs::remove(dirs);
        c.Make(dirs, setting);
        EXPECT_EQ(UserPicturesFolder(), "") << c.What;
    }
    // The environment is process-wide, so the variable is cleared for the tests that run after
    // this one.
    unsetenv("XDG_CONFIG_HOME");
}

namespace {

// The colours come from x, y and x ^ y, so pixels vary across the whole picture and a lost or
// shifted pixel changes the encoded bytes.
Surface TestPicture() {
    Surface picture(480, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 480; ++x) picture.Row(y)[x] = RGB(x & 255, y & 255, (x ^ y) & 255);
    return picture;
}

std::vector<uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// The name is built from the std::tm fields, where months count from 0, so tm_mon 2 is written 03.
// A second save in the same second gets a -2 suffix instead of overwriting, and both files hold
// exactly the PNG encoding.
TEST(Screenshot, EachPictureGetsANewFileNamedByTheTimeHoldingTheExactPicture) {
    TempFolder temp;
    const Surface picture = TestPicture();
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 2;
    time.tm_mday = 4;
    time.tm_hour = 9;
    time.tm_min = 5;
    time.tm_sec = 7;
    std::string why;
    const std::string first = SaveScreenshot(picture, temp.String(), time, why);
    const std::string second = SaveScreenshot(picture, temp.String(), time, why);
    EXPECT_EQ(first, (temp / "korvaxion-20260304-090507.png").string());
    EXPECT_EQ(second, (temp / "korvaxion-20260304-090507-2.png").string());
    EXPECT_EQ(FileBytes(first), EncodePng(picture));
    EXPECT_EQ(FileBytes(second), EncodePng(picture));

    // A folder that does not exist gives an empty path back and puts that folder's name in why.
    const std::string nowhere = SaveScreenshot(picture, (temp / "gone").string(), time, why);
    EXPECT_EQ(nowhere, "");
    EXPECT_NE(why.find((temp / "gone").string()), std::string::npos) << why;
}

// Taking before any picture is kept saves nothing and leaves the caption alone. After Keep, each
// Take saves into the korvaxion folder under XDG_DATA_HOME. Caption then appends the notice to
// whatever title it is given, until kNoticeMs has passed or EndNotice is called.
TEST(Screenshot, TheCaptionSaysWhereForAMomentOrUntilTheGameChangesIt) {
    TempFolder temp;
    setenv("XDG_DATA_HOME", temp.String().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1); // no user-dirs.dirs: the data folder
    ScreenshotKey key;
    key.Take(1000);
    EXPECT_EQ(key.Caption("KORVAXION", 1001), "KORVAXION"); // nothing shown yet, nothing saved
    key.Keep(TestPicture());
    key.Take(1000);
    const std::string saved = key.Caption("KORVAXION", 1000);
    EXPECT_TRUE(saved.starts_with("KORVAXION - screenshot korvaxion-")) << saved;
    EXPECT_TRUE(saved.ends_with(".png saved in " + (temp / "korvaxion").string())) << saved;
    EXPECT_EQ(key.Caption("KORVAXION -Pause", 1000 + ScreenshotKey::kNoticeMs - 1),
              "KORVAXION -Pause" + saved.substr(9));
    EXPECT_EQ(key.Caption("KORVAXION", 1000 + ScreenshotKey::kNoticeMs), "KORVAXION");
    key.Take(5000);
    key.EndNotice();
    EXPECT_EQ(key.Caption("KORVAXION", 5001), "KORVAXION");
    // Two files exist because the first Take had no picture. The Take at 5000 still saves, even
    // though EndNotice hides its caption at once.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp / "korvaxion"), fs::directory_iterator()), 2);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
}

// Docks put the window under its launcher by matching the window's class (X11) or app id
// (Wayland), which the window takes from kDesktopAppId, to the desktop entry.
TEST(DesktopEntry, IsNamedAfterTheWindowsClassAndSaysSo) {
    // The entry's file name comes from the same kDesktopAppId the window uses as its class.
    const fs::path entry =
        fs::path(KORVAXION_SOURCE_DIR) / "dist" / (std::string(kDesktopAppId) + ".desktop");
    std::ifstream in(entry);
    ASSERT_TRUE(in) << entry;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Newlines on both sides make the key match only as a whole line holding exactly that value.
    EXPECT_NE(text.find("\nStartupWMClass=" + std::string(kDesktopAppId) + "\n"), std::string::npos);
}
