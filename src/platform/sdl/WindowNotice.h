#pragma once
// What the window shows over the picture: a few lines of text on a dimmed band ("PAUSE" and the
// keys that resume or quit; the line saying a replay plays). It is the window's own drawing over
// the presented image; the game's picture never holds it.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
class TtfText;

struct NoticeLine {
    std::string Text;
    int Size; // points
    int Y;    // from the top of the band
    uint32_t Colour;
    int X = -1; // from the left of the band; -1: centred
};

class WindowNotice {
  public:
    // The band, in the picture's coordinates; each line is centred on it.
    // alpha: how dark the band is (0xFF hides the picture behind it).
    WindowNotice(int left, int top, int width, int height, uint32_t alpha = 0xB0)
        : left_(left), top_(top), width_(width), height_(height), alpha_(alpha) {}
    ~WindowNotice() = default; // the texture goes with its renderer; call Release before that
    WindowNotice(const WindowNotice&) = delete;
    WindowNotice& operator=(const WindowNotice&) = delete;

    // No lines: nothing is drawn.
    void SetLines(std::vector<NoticeLine> lines);
    bool Shown() const { return !lines_.empty(); }
    // Draws the notice over the picture, which the window shows at picture.
    void Draw(SDL_Renderer* renderer, TtfText& text, const SDL_Rect& picture);
    // Frees the texture; call before the renderer is destroyed.
    void Release();

  private:
    std::vector<uint32_t> Pixels(TtfText& text) const;
    int InkWidth(TtfText& text, const NoticeLine& line) const;

    int left_, top_, width_, height_;
    uint32_t alpha_;
    std::vector<NoticeLine> lines_;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};
