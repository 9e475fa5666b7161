#pragma once
// What the window shows over the picture while the game is paused: "PAUSE" and the keys that
// resume or quit, on a dimmed band across the play field. It is the window's own drawing over the
// presented image; the game's picture never holds it.
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
class TtfText;

class PauseNotice {
  public:
    PauseNotice() = default;
    ~PauseNotice() = default; // the texture goes with its renderer; call Release before that
    PauseNotice(const PauseNotice&) = delete;
    PauseNotice& operator=(const PauseNotice&) = delete;

    // Draws the notice over the picture, which the window shows at picture.
    void Draw(SDL_Renderer* renderer, TtfText& text, const SDL_Rect& picture);
    // Frees the texture; call before the renderer is destroyed.
    void Release();

  private:
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};
