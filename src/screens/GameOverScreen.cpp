// Game over: two copies of the caption slide together, hold, and slide apart; then the record is
// saved and the title comes back. Decide cuts it short.
#include "core/Game.h"
#include "screens/MenuScreen.h"
#include "screens/Screens.h"

namespace {

constexpr int16_t kOverEnd = 130;

// The caption for one value of the step: two copies that meet at x 132, one while they hold,
// then two again moving apart.
void Caption(Game& g, int step, bool draw) {
    if (step >= 45 && step < 60) {
        g.DrawText(132, 90, draw, "GAME OVER");
        return;
    }
    const int offset = step < 45 ? 264 - 6 * step : 6 * (step - 60);
    g.DrawText(132 + offset, 90, draw, "GAME OVER");
    g.DrawText(132 - offset, 90, draw, "GAME OVER");
}

class GameOverScreen final : public MenuScreen {
  public:
    const char* Name() const override { return "game over"; }
    int PaceMs(const Game&) const override { return 40; }

    void Open(Game& g) override {
        g.GameOver.OverStep = 0;
        g.Picture1.Clear();
        g.PlayGameOverMusic();
    }

    void Step(Game& g) override {
        int16_t& step = g.GameOver.OverStep;
        const bool decide = g.MenuDecide();
        if (step >= kOverEnd || decide) {
            g.EndMenuLoop();
            g.StopMusic();
            g.SaveRecordFile();
            g.RunTitleScreen();
            return;
        }
        Caption(g, step, false);
        step += 1;
        Caption(g, step, true);
    }
};

} // namespace

std::unique_ptr<Screen> MakeGameOverScreen() {
    return std::make_unique<GameOverScreen>();
}

void Game::RunGameOverScreen() {
    Screens.HandOver(MakeGameOverScreen());
}
