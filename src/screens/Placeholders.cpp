// Stand-ins for the screens outside play that are not built yet: a high-score viewer that goes
// straight back, and end-of-game screens that pass straight on.
#include "core/Game.h"
#include "screens/MenuScreen.h"
#include "screens/Screens.h"

namespace {

// Passes straight on to whatever follows it.
class PassThrough final : public Screen {
  public:
    explicit PassThrough(const char* name, bool toTitle) : name_(name), toTitle_(toTitle) {}
    const char* Name() const override { return name_; }
    void Enter(Game& game) override {
        if (toTitle_)
            game.RunTitleScreen();
        else
            game.Screens.Return();
    }
    void Frame(Game&) override {}
    int PaceMs(const Game&) const override { return 20; }

  private:
    const char* name_;
    bool toTitle_;
};

// Goes straight back to the options, leaving their picture as the viewer would.
class HighScoreViewerStandIn final : public Screen {
  public:
    const char* Name() const override { return "high scores"; }
    void Enter(Game& g) override {
        g.KeyHistory[9] = 0;
        g.Picture1.Clear();
        if (LoadBackground(g, "G8.kvx")) g.Screens.Return();
    }
    void Frame(Game&) override {}
    int PaceMs(const Game&) const override { return 20; }
};

} // namespace

std::unique_ptr<Screen> MakeHighScoreViewer() {
    return std::make_unique<HighScoreViewerStandIn>();
}
std::unique_ptr<Screen> MakeAllClearScreen() {
    return std::make_unique<PassThrough>("all clear", false);
}
std::unique_ptr<Screen> MakeStaffRollScreen() {
    return std::make_unique<PassThrough>("staff roll", false);
}

void Game::RunHighScoreViewer() {
    Screens.Call(MakeHighScoreViewer());
}
void Game::RunAllClearScreen() {
    Screens.Call(MakeAllClearScreen());
}
void Game::RunStaffRoll() {
    Screens.Call(MakeStaffRollScreen());
}
