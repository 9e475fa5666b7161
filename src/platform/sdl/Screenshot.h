#pragma once
// F12: the picture the window shows, exactly as the game drew it (480 x 480), saved as a PNG
// named by the time, and a caption that says where it went for a moment.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/Surface.h"

// "korvaxion-20250314-153012.png"; a second one within the same second gets "-2", "-3" ...
std::string ScreenshotFileName(const std::tm& time, int attempt);

// Writes the picture as a new file in the folder, never over an existing one. Gives the path
// written, or empty with why set.
std::string SaveScreenshot(const Surface& picture, const std::string& folder, const std::tm& time,
                           std::string& why);

class ScreenshotKey {
  public:
    static constexpr uint32_t kNoticeMs = 3000;

    // Every presented picture, so a paused game or a still menu can be saved too.
    void Keep(const Surface& picture);
    // Saves the kept picture into the user's pictures folder (else the game's data folder).
    void Take(uint32_t now);
    // A caption change from the game ends the notice.
    void EndNotice() { noticeShown_ = false; }
    // What the window's caption should say now.
    std::string Caption(std::string_view gameCaption, uint32_t now) const;

  private:
    Surface last_;
    std::string notice_;
    bool noticeShown_ = false;
    uint32_t noticeFrom_ = 0;
};
