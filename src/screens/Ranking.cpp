// The end of every game, and the start of a continue offer: the score may earn an achievement and
// a place in the list of its ship, mode and difficulty. A place opens the name entry. Games with
// any extra option on are not ranked at all.
#include "core/Achievements.h"
#include "core/Game.h"
#include "screens/Screens.h"

namespace {

struct Achievement {
    uint8_t Game::*Flags;
    uint8_t Bit;
};

// Per mode, the bits in the order they are tried; per ship 0..2, the score each one needs. The
// first bit still clear whose score is reached is set, so a game earns one bit at most.
constexpr Achievement kBits[2][4] = {
    {{&Game::UnlockFlags2, UnlockB::MachineGun},
     {&Game::UnlockFlags2, UnlockB::BossStealth},
     {&Game::UnlockFlags2, UnlockB::EnemyStealth},
     {&Game::UnlockFlags2, UnlockB::EbStealth}},
    {{&Game::UnlockFlags, UnlockA::BossModeScore},
     {&Game::UnlockFlags2, UnlockB::ShortRange},
     {&Game::UnlockFlags2, UnlockB::Ninja},
     {&Game::UnlockFlags2, UnlockB::MbStealth}},
};
constexpr int32_t kScores[3][4] = {
    {1800000, 1500000, 1300000, 1000000},
    {2500000, 2000000, 1800000, 1500000},
    {5000000, 4000000, 3000000, 2500000},
};

// The fourth ship earns nothing here.
void AwardScoreAchievement(Game& g) {
    const int ship = g.Player.ShipType;
    if (ship < 0 || ship > 2 || g.GameMode > 1) return;
    for (int i = 0; i < 4; ++i) {
        const Achievement& a = kBits[g.GameMode][i];
        uint8_t& flags = g.*a.Flags;
        if (!(flags & a.Bit) && g.Score >= kScores[ship][i]) {
            flags |= a.Bit;
            return;
        }
    }
}

// Passes straight on, after the name entry when the score made a place.
class Ranking final : public Screen {
  public:
    const char* Name() const override { return kRankingScreenName; }
    int PaceMs(const Game&) const override { return 20; }

    void Enter(Game& g) override {
        g.StagePhase = Phase::NoGame;
        if (g.ExtraFlagsA != 0 || g.ExtraFlagsB != 0) {
            g.Screens.Return();
            return;
        }
        AwardScoreAchievement(g);
        const int rank = g.InsertHighScore(g.Score);
        if (rank >= 0) {
            g.RunNameEntry(rank); // the record is saved when the game is over
            return;
        }
        g.SaveRecordFile(); // a new achievement bit must not wait for the game over
        g.Screens.Return();
    }
    void Resume(Game& g) override { g.Screens.Return(); }
    void Frame(Game&) override {}
};

} // namespace

std::unique_ptr<Screen> MakeRankingScreen() {
    return std::make_unique<Ranking>();
}

void Game::RunRanking() {
    Screens.Call(MakeRankingScreen());
}
