// The end of a won game: every life beyond the current one is worth 10000 points and every enemy
// shot erased 10, counted into the score while it shows. X pays what is left at once. The points
// go straight into the score, so they never earn an extra life.
#include <algorithm>

#include "core/Game.h"
#include "core/Numeric.h"
#include "platform/VirtualKeys.h"
#include "screens/MenuScreen.h"
#include "screens/Screens.h"

namespace {

constexpr int16_t kCountFrom = 150; // counting starts after this step
constexpr int16_t kClosingEnd = 200;

bool StillOpen(const AllClearState& a) {
    return a.ClearStep < kCountFrom || a.RestLeft > 0 || a.EraseLeft > 0 || a.ClosingDelay < kClosingEnd;
}

// The caption and the two copies of the bonus line that slide in to meet at x 12.
void MovingTexts(Game& g, int step, bool draw) {
    if (step < 30) {
        g.DrawText(60, -12 + 2 * step, draw, "ALL STAGE CLEAR");
    } else if (step < 70) {
        g.DrawText(-388 + 10 * (step - 30), 100, draw, "YOU GET EXTRA BONUS");
        g.DrawText(412 - 10 * (step - 30), 100, draw, "YOU GET EXTRA BONUS");
    }
}

void Texts(Game& g) {
    const AllClearState& a = g.AllClear;
    const int step = a.ClearStep;
    MovingTexts(g, step, true);
    if (step >= 30) g.DrawText(60, 48, true, "ALL STAGE CLEAR");
    if (step >= 70) g.DrawText(12, 100, true, "YOU GET EXTRA BONUS");
    if (step >= 91) {
        g.DrawText(48, 150, true, "REST BONUS");
        g.DrawText(312, 150, true, static_cast<long long>(a.RestLeft));
    }
    if (step >= 111) {
        g.DrawText(24, 200, true, "ERASE BONUS");
        g.DrawText(312, 200, true, static_cast<long long>(a.EraseLeft));
    }
    if (step >= 131) {
        g.DrawText(64, 300, true, "SCORE");
        g.DrawText(288, 300, true, static_cast<long long>(g.Score));
    }
}

void AddToScore(Game& g, long long points) {
    g.Score = Wrap32(g.Score + points);
}

// One step of the count: the changed numbers are erased here and drawn anew next frame.
void Count(Game& g) {
    AllClearState& a = g.AllClear;
    if (a.RestLeft > 0) {
        if (a.ClearStep % 20 != 0) return;
        g.DrawText(288, 300, false, static_cast<long long>(g.Score));
        g.DrawText(312, 150, false, static_cast<long long>(a.RestLeft));
        g.PlayUpSound();
        AddToScore(g, 10000);
        a.RestLeft -= 1;
        return;
    }
    if (a.EraseLeft > 0) {
        g.DrawText(288, 300, false, static_cast<long long>(g.Score));
        g.DrawText(312, 200, false, static_cast<long long>(a.EraseLeft));
        const int32_t shots = a.EraseLeft > 9 ? 10 : 1;
        AddToScore(g, 10 * shots);
        a.EraseLeft -= shots;
        if (a.EraseLeft == 0) {
            g.PlayUpSound();
            a.ClosingDelay = 1;
        }
        return;
    }
    if (a.ClosingDelay == 0) a.ClosingDelay = 1; // nothing was left to count
}

class AllClearScreen final : public MenuScreen {
  public:
    const char* Name() const override { return "all clear"; }

    void Open(Game& g) override {
        g.PlayEndingMusic();
        AllClearState& a = g.AllClear;
        // A ship lost on the very frame the game was won leaves no life to pay, never one to take.
        a.RestLeft = static_cast<int16_t>(std::max(g.Lives - 1, 0));
        a.EraseLeft = g.ErasedShots;
        a.ClearStep = 0;
        a.ClosingDelay = 0;
        g.Picture1.Clear();
    }

    // The keyboard alone: X cuts the count short.
    void Step(Game& g) override {
        AllClearState& a = g.AllClear;
        if (!StillOpen(a) || g.KeyHistory[9] == Key::X) {
            Close(g);
            return;
        }
        MovingTexts(g, a.ClearStep, false);
        a.ClearStep += 1;
        if (a.ClosingDelay > 0) a.ClosingDelay += 1;
        Texts(g);
        if (a.ClearStep > kCountFrom) Count(g);
    }

  private:
    static void Close(Game& g) {
        AllClearState& a = g.AllClear;
        g.Picture1.Clear();
        AddToScore(g, 10000LL * a.RestLeft + 10LL * a.EraseLeft);
        g.ErasedShots = 0;
        g.KeyHistory[9] = 0;
        Leave(g);
    }
};

} // namespace

std::unique_ptr<Screen> MakeAllClearScreen() {
    return std::make_unique<AllClearScreen>();
}

void Game::RunAllClearScreen() {
    Screens.Call(MakeAllClearScreen());
}
