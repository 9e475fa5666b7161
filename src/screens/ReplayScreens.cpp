// The screens around a replay: its end, where the window says what came of it.
#include "core/Game.h"
#include "input/InputPlayback.h"
#include "screens/Screens.h"

namespace {

class ReplayEndScreen final : public Screen {
  public:
    const char* Name() const override { return "replay end"; }
    void Enter(Game& g) override {
        g.StopMusic();
        const InputPlayback& p = *g.Playback;
        if (p.Result == InputPlayback::Outcome::Matched)
            g.Host.ShowReplayNotice("END OF REPLAY   SCORE " + std::to_string(p.Replay().Marks.back().Score) +
                                    "\nEsc: leave");
        else
            g.Host.ShowReplayNotice("THIS REPLAY DOES NOT MATCH\nPlayed here it differs " + p.Difference +
                                    ".   Esc: leave");
    }
    void Frame(Game&) override {}
    int PaceMs(const Game&) const override { return 20; }
};

} // namespace

std::unique_ptr<Screen> MakeReplayEndScreen() {
    return std::make_unique<ReplayEndScreen>();
}
