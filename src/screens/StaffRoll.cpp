// The staff roll: eight pages of 200 frames, each title sliding down while its lines slide in
// from both sides, holding, then leaving the way they came. The last page depends on the
// difficulty. Decide ends it early.
#include <string_view>

#include "core/Game.h"
#include "screens/MenuScreen.h"
#include "screens/Screens.h"

namespace {

constexpr int16_t kPageFrames = 200;
constexpr int16_t kLastFrame = 8 * kPageFrames - 1;

struct Page {
    std::string_view Title;
    std::string_view Lines[5];
};

// Where the roll would name people it names the tools the game is built with instead.
constexpr Page kPages[7] = {
    {"KORVAXION", {"STAFF"}},
    {"GAME DESIGN", {"QRV", "VEX"}},
    {"PROGRAM", {"QRV"}},
    {"GRAPHIC", {"ZUL", "VEX", "SVG AND LIBRSVG", "QRV", "CAIRO"}},
    {"SOUND", {"MML TO MIDI", "FLUIDSYNTH", "NIM"}},
    {"TEST PLAY", {"QRV", "VEX", "JUB", "THE AUTO PILOT"}},
    {"THANK YOU", {"FOR YOUR PLAYING"}},
};

Page LastPage(int difficulty) {
    switch (difficulty) {
    case 0:
        return {"NEXT", {"TRY NORMAL MODE"}};
    case 2:
        return {"YOU ARE", {"SUPER PLAYER"}};
    default:
        return {"NEXT", {"TRY HARD MODE"}};
    }
}

// Everything of one frame of the roll, drawn or (mask only) erased.
void RollFrame(Game& g, int frame, bool draw) {
    const int p = frame / kPageFrames;
    const int t = frame % kPageFrames;
    const Page page = p < 7 ? kPages[p] : LastPage(g.Difficulty);
    const int titleY = t < 40 ? -12 + 2 * t : t < 160 ? 68 : 68 - 2 * (t - 160);
    g.DrawText(36, titleY, draw, page.Title);
    for (int i = 0; i < 5; ++i) {
        const std::string_view line = page.Lines[i];
        if (line.empty()) continue;
        const int c = 240 - 12 * static_cast<int>(line.size()); // centres the line
        const int y = 150 + 50 * i;
        if (t >= 40 && t < 160) {
            g.DrawText(c, y, draw, line);
            continue;
        }
        const int apart = t < 40 ? 280 - 7 * t : 7 * (t - 160);
        g.DrawText(c - apart, y, draw, line);
        g.DrawText(c + apart, y, draw, line);
    }
}

class StaffRoll final : public MenuScreen {
  public:
    const char* Name() const override { return "staff roll"; }
    int PaceMs(const Game&) const override { return 40; }

    void Open(Game& g) override {
        g.StaffRoll.RollFrame = 0;
        g.Picture1.Clear();
        g.Picture1.SetKeepPicture(false);
    }

    void Step(Game& g) override {
        int16_t& frame = g.StaffRoll.RollFrame;
        if (g.MenuDecide() || frame >= kLastFrame) {
            g.PlayDecideSound();
            g.EndMenuLoop();
            g.PlayDecideSound();
            g.Picture1.Clear();
            g.Screens.Return();
            return;
        }
        RollFrame(g, frame, false);
        frame += 1;
        if (frame % kPageFrames == 0) g.Picture1.Clear();
        RollFrame(g, frame, true);
    }
};

} // namespace

std::unique_ptr<Screen> MakeStaffRollScreen() {
    return std::make_unique<StaffRoll>();
}

void Game::RunStaffRoll() {
    Screens.Call(MakeStaffRollScreen());
}
