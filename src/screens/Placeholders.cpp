// Stand-ins for the end-of-game screens that are not built yet: they pass straight on.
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

} // namespace

std::unique_ptr<Screen> MakeAllClearScreen() {
    return std::make_unique<PassThrough>("all clear", false);
}
std::unique_ptr<Screen> MakeStaffRollScreen() {
    return std::make_unique<PassThrough>("staff roll", false);
}

void Game::RunAllClearScreen() {
    Screens.Call(MakeAllClearScreen());
}
void Game::RunStaffRoll() {
    Screens.Call(MakeStaffRollScreen());
}
