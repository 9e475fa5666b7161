// Text over the play field: the stage title, the boss warnings, and the stage-clear tally with
// the bonuses it pays. Three frame routines that decide everything from the phase and the frame
// counter; none of them waits or loops.
#include <string>

#include "core/Game.h"
#include "core/Numeric.h"
#include "score/NumberText.h"

namespace {

constexpr int kResultSize = 18;

// The warning banner: mask then picture to draw it, the mask alone to erase it.
void Banner(Game& g, bool draw) {
    BitBlt(g.Picture1, 4, 100, 312, 48, g.PicStr, 0, 240, RasterOp::SrcAnd);
    if (draw) BitBlt(g.Picture1, 4, 100, 312, 48, g.PicStr, 0, 192, RasterOp::SrcPaint);
}

std::string StageTitle(const Game& g) {
    return "STAGE" + NumberText(g.StageNumber);
}
bool StageTitleShows(const Game& g, int until) {
    return g.StagePhase == Phase::Stage && g.FrameCounter < until && g.GameMode == 0 &&
           !IsExtraStage(g.StageNumber);
}

// The three lines under the stage-boss warning.
void BossApproaching(Game& g, bool draw) {
    const int stage = g.StageNumber - 1;
    if (stage >= 0 && stage < kStageCount) g.DrawText(20, 160, draw, g.BossNames[stage]);
    g.DrawText(60, 190, draw, "IS");
    g.DrawText(20, 220, draw, "APPROACHING");
}

// The two lines under the extra-boss warning.
void ExtraBossComing(Game& g, bool draw) {
    g.DrawText(20, 160, draw, StageOf(g.StageNumber).ExtraBanner);
    const int stage = g.StageNumber - 1;
    if (stage >= 0 && stage < kStageCount) g.DrawText(20, 200, draw, g.ExtraBossNames[stage]);
}

bool ExtraBossWaiting(const Game& g) {
    return g.StagePhase == Phase::ExtraBoss && !g.ExtraBoss.Active;
}

// Percentage of the stage's enemies destroyed, in single precision as the tally always did.
long long DestroyRate(const Game& g) {
    const float destroyed = g.EnemiesDestroyed;
    const float appeared = g.EnemiesAppeared == 0 ? 1.0f : static_cast<float>(g.EnemiesAppeared);
    const float share = destroyed / appeared;
    const float percent = share * 100.0f;
    return Int(percent);
}

bool Genocide(const Game& g) {
    return g.EnemiesAppeared > 0 && g.EnemiesDestroyed == g.EnemiesAppeared;
}

void Result(Game& g, int y, const std::string& text) {
    g.PrintText(50, y, kResultSize, PaletteColor(15), text);
}

void DrawTally(Game& g) {
    const long long f = g.FrameCounter;
    g.DrawText(20, 50, true, "STAGE CLEAR");
    if (f >= 21) {
        g.DrawText(20, 138, true, "DESTROY RATE");
        Result(g, 150, NumberText(DestroyRate(g)) + "%" + " x100");
    }
    if (f >= 41) {
        g.DrawText(20, 188, true, "COMBO BONUS");
        Result(g, 200, NumberText(g.MaxCombo) + " x50");
    }
    // Conditional rows move up into the place of a missing one.
    int row = 0;
    if (f >= 61 && g.NoMissStage) {
        g.DrawText(20, 238, true, "NO MISS");
        Result(g, 250, "20000");
        row += 1;
    }
    if (f >= 81 && g.PodBonus) {
        g.DrawText(20, 238 + 50 * row, true, "MITCHAM BONUS");
        Result(g, 250 + 50 * row, "20000");
        row += 1;
    }
    if (f >= 101) {
        if (Genocide(g)) {
            g.DrawText(20, 238 + 50 * row, true, "GENOCIDE");
            Result(g, 250 + 50 * row, "30000");
        } else if (g.EnemiesDestroyed == 0) {
            g.DrawText(20, 238 + 50 * row, true, "BLOODLESS");
            Result(g, 250 + 50 * row, "100000");
        }
    }
    if (f >= 121) {
        g.DrawText(20, 400, true, "TOTAL");
        g.PrintText(50, 412, kResultSize, PaletteColor(15), static_cast<long long>(g.StageBonus));
    }
}

void Award(Game& g, int32_t points, int times = 1) {
    for (int i = 0; i < times; ++i) g.AddScore(points);
    g.StageBonus = Wrap32(static_cast<long long>(g.StageBonus) + static_cast<long long>(points) * times);
}

} // namespace

void Game::EraseBanners() {
    if (StageTitleShows(*this, 101)) DrawText(80, 100, false, StageTitle(*this));
    if (StagePhase == Phase::Stage && FrameCounter == WarningFrame + 99) {
        Banner(*this, false);
        BossApproaching(*this, false);
    }
    if (ExtraBossWaiting(*this) && ExtraBoss.Countdown == 1) {
        Banner(*this, false);
        ExtraBossComing(*this, false);
    }
    if (StageOf(StageNumber).WarningAgain.EndsAt(Boss.Timer)) Banner(*this, false);
}

void Game::DrawBannersAndResults() {
    if (StageTitleShows(*this, 100)) DrawText(80, 100, true, StageTitle(*this));
    if (StagePhase == Phase::Stage && WarningFrame < FrameCounter && FrameCounter < WarningFrame + 99) {
        Banner(*this, true);
        if (FrameCounter > WarningFrame + 40) BossApproaching(*this, true);
    }
    if (StagePhase == Phase::StageCleared) DrawTally(*this);
    if (ExtraBossWaiting(*this) && ExtraBoss.Countdown > 1) {
        Banner(*this, true);
        ExtraBossComing(*this, true);
    }
    if (StageOf(StageNumber).WarningAgain.Holds(Boss.Timer)) Banner(*this, true);
    if (StagePhase == Phase::Stage && FrameCounter == WarningFrame) PlayWarnSound();
    if (ExtraBossWaiting(*this) && ExtraBoss.Countdown == 59) PlayWarnSound();
}

void Game::AwardStageBonus() {
    if (StagePhase != Phase::StageCleared) return;
    switch (FrameCounter) {
    case 30: {
        const int32_t destroyBonus = static_cast<int32_t>(DestroyRate(*this) * 100);
        AddScore(destroyBonus);
        StageBonus = destroyBonus;
        break;
    }
    case 50:
        // Paid as fifty additions, so every extra-life threshold on the way is seen.
        Award(*this, MaxCombo, 50);
        break;
    case 70:
        if (NoMissStage) Award(*this, 20000);
        break;
    case 90:
        if (PodBonus) Award(*this, 20000);
        break;
    case 110:
        if (Genocide(*this))
            Award(*this, 30000);
        else if (EnemiesDestroyed == 0)
            Award(*this, 25000, 4);
        break;
    default:
        break;
    }
}
