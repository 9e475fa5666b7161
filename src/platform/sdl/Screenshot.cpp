/*
 * Saves the picture the window last showed as a PNG named by the local time, and reports where it
 * went in the window's caption. Keep copies each presented surface into last_. Take encodes that
 * copy and either offers it as a browser download or saves it in the pictures folder, else the
 * data folder. Caption then adds the notice to the game's caption for kNoticeMs after Take.
 */
#include "platform/sdl/Screenshot.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/SurfacePng.h"
#include "platform/sdl/UserFolders.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

std::string ScreenshotFileName(const std::tm& time, int attempt) {
    char name[64];
    std::strftime(name, sizeof name, "korvaxion-%Y%m%d-%H%M%S", &time);
    std::string file = name;
    // The first attempt gets no suffix; attempt 3 gives "…-3.png".
    if (attempt > 1) file.append("-").append(std::to_string(attempt));
    return file + ".png";
}

std::string SaveScreenshot(const Surface& picture, const std::string& folder, const std::tm& time,
                           std::string& why) {
    const std::vector<uint8_t> png = EncodePng(picture);
    // The picture is encoded once; up to 99 names are tried within one second.
    for (int attempt = 1; attempt <= 99; ++attempt) {
        const std::string path = folder + "/" + ScreenshotFileName(time, attempt);
        FILE* f = std::fopen(path.c_str(), "wbx"); // x: never over an earlier picture
        // Mode "x" fails with EEXIST when the name is taken, so the next attempt's name is tried.
        if (!f && errno == EEXIST) continue;
        if (!f) {
            why = "cannot write in " + folder + ": " + std::strerror(errno);
            return "";
        }
        const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
        if (std::fclose(f) == 0 && ok) return path;
        // A failed write or close deletes the part-written file.
        std::remove(path.c_str());
        why = "cannot write " + path;
        return "";
    }
    why = "too many pictures in " + folder + " this second";
    return "";
}

void ScreenshotKey::Keep(const Surface& picture) {
    if (last_.Width() != picture.Width() || last_.Height() != picture.Height())
        last_ = Surface(picture.Width(), picture.Height());
    // The sizes already match, so all of the picture's pixels fit from last_'s first row on.
    std::copy(picture.Pixels().begin(), picture.Pixels().end(), last_.Row(0));
}

void ScreenshotKey::Take(uint32_t now) {
    if (last_.Width() == 0) return; // nothing shown yet
    const std::time_t clock = std::time(nullptr);
    std::tm local{};
    localtime_r(&clock, &local);
#ifdef __EMSCRIPTEN__
    // A web page has no folders of the user's: the browser downloads the picture.
    const std::string name = ScreenshotFileName(local, 1);
    OfferDownload(name, EncodePng(last_), "image/png");
    notice_ = "screenshot " + name + " downloaded";
#else
    std::string folder = UserPicturesFolder();
    if (folder.empty()) folder = UserDataFolder();
    // A trailing slash is dropped so the joined path and the home test below see no doubled slash.
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    std::string why = "no folder to save it in";
    const std::string path = folder.empty() ? "" : SaveScreenshot(last_, folder, local, why);
    // The name first and the home as ~: a narrow title bar cuts the middle or the end.
    const std::string home = HomeFolder();
    // The '/' test keeps home "/home/al" from turning "/home/alex" into "~ex".
    if (!home.empty() && folder.starts_with(home) && folder.size() > home.size() &&
        folder[home.size()] == '/')
        folder.replace(0, home.size(), "~");
    notice_ = path.empty()
                  ? "screenshot not saved: " + why
                  : "screenshot " + std::filesystem::path(path).filename().string() + " saved in " + folder;
#endif
    noticeShown_ = true;
    noticeFrom_ = now;
}

std::string ScreenshotKey::Caption(std::string_view gameCaption, uint32_t now) const {
    // The unsigned difference survives the counter wrapping: noticeFrom_ 4294967000 and now 1000
    // give 1296, still inside 3000.
    if (!noticeShown_ || now - noticeFrom_ >= kNoticeMs) return std::string(gameCaption);
    return std::string(gameCaption) + " - " + notice_;
}
