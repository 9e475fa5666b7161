#include "platform/sdl/ErrorMessage.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/Surface.h"
#include "platform/text/TtfText.h"

namespace {

constexpr int kSize = 480;
constexpr int kMargin = 36;
constexpr int kPoints = 11;
constexpr int kLineHeight = 20;
#ifdef __EMSCRIPTEN__
// A web page cannot wait in a loop of its own (the tab would hang): the browser's box waits there.
constexpr bool kWaitsInWindow = false;
#else
constexpr bool kWaitsInWindow = true;
#endif

// Greedy word wrap to the width of the box; a word wider than a line (a long folder name) is
// broken between its characters.
std::vector<std::string> Wrap(TtfText& text, std::string_view message, int width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < message.size()) {
        size_t end = message.find(' ', at);
        if (end == std::string_view::npos) end = message.size();
        std::string word(message.substr(at, end - at));
        at = end + 1;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (text.Width(kPoints, longer) <= width) {
            line = longer;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        while (word.size() > 1 && text.Width(kPoints, word) > width) {
            size_t cut = word.size() - 1;
            while (cut > 1 && (text.Width(kPoints, word.substr(0, cut)) > width ||
                               (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80))
                --cut;
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        line = word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void Draw(Platform& window, TtfText& text, const std::vector<std::string>& lines) {
    Surface picture(kSize, kSize);
    picture.FillBox(0, 0, kSize - 1, kSize - 1, RGB(0, 0, 0));
    const int height = kLineHeight * (static_cast<int>(lines.size()) + 3) + 24;
    const int top = std::max(8, (kSize - height) / 2);
    picture.FillBox(kMargin - 16, top, kSize - kMargin + 15, top + height, RGB(24, 28, 64));
    picture.SetFillColour(RGB(24, 28, 64));
    picture.OutlineBox(kMargin - 16, top, kSize - kMargin + 15, top + height, RGB(200, 60, 60));
    text.Draw(picture, kMargin, top + 12, kPoints, RGB(255, 120, 120), "KORVAXION");
    int y = top + 12 + 2 * kLineHeight;
    for (const std::string& line : lines) {
        text.Draw(picture, kMargin, y, kPoints, RGB(240, 240, 240), line);
        y += kLineHeight;
    }
    text.Draw(picture, kMargin, y + kLineHeight / 2, kPoints, RGB(160, 170, 210), "Enter: OK");
    window.Present(picture);
}

// Line breaks between words, at most `columns` characters apart where the words allow, for a box
// that does not wrap.
std::string BreakLines(std::string_view message, size_t columns) {
    std::string out;
    size_t lineLength = 0;
    size_t at = 0;
    while (at <= message.size()) {
        size_t end = message.find(' ', at);
        if (end == std::string_view::npos) end = message.size();
        const std::string_view word = message.substr(at, end - at);
        if (lineLength > 0 && lineLength + 1 + word.size() > columns) {
            out += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
        at = end + 1;
    }
    return out;
}

// Draws the message in the window until a key, a click or the window's close; false when there
// is no font to draw it with.
bool ShowInWindow(Platform& window, TtfText& text, std::string_view message, bool& closed) {
    if (!text.Ready()) return false;
    const std::vector<std::string> lines = Wrap(text, message, kSize - 2 * kMargin);
    Draw(window, text, lines);
    for (;;) {
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, 250)) {
            Draw(window, text, lines); // a window uncovered meanwhile shows it again
            continue;
        }
        switch (e.type) {
        case SDL_QUIT:
            closed = true;
            return true;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            switch (e.key.keysym.sym) {
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
            case SDLK_ESCAPE:
            case SDLK_SPACE:
                return true;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            return true;
        case SDL_WINDOWEVENT:
            Draw(window, text, lines);
            break;
        default:
            break;
        }
    }
}

} // namespace

void ShowErrorMessage(SDL_Window* window, Platform& platform, TtfText& text, std::string_view message,
                      bool& closed) {
    const std::string line(message);
    std::fprintf(stderr, "KORVAXION: %s\n", line.c_str());
    // In the game's own window where there is one: there a closed window or SIGTERM ends the wait
    // (the desktop's box keeps the game waiting for its OK), and Japanese shows.
    if (kWaitsInWindow && window && ShowInWindow(platform, text, message, closed)) return;
    const std::string lines = BreakLines(message, 64);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "KORVAXION", lines.c_str(), window);
}
