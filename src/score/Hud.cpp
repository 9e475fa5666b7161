// The HUD panel on the right of the play field.
#include <cstdlib>

#include "core/Game.h"
#include "core/Numeric.h"
#include "formats/RecordImage.h"
#include "score/NumberText.h"

namespace {

// The colour-cycle brightness of gauge segment i.
int Cycle(int animCounter, int i, int m) {
    // Brightness steps of 10 that shift along the gauge as animCounter moves. With anim 20, i 3
    // and m 14, |17| % 14 is 3, giving 30; the largest value is 10 x (m - 1).
    return 10 * (std::abs(animCounter - i) % m);
}

// Segments that would start beyond the right edge of the panel are not drawn: they would not show.
constexpr int kMaxPowerSegments = 18;
constexpr int kMaxEnergySegments = 28;
constexpr int kMaxBossSegments = 25;

} // namespace

int Game::LivesShown() const {
    // Lives 3 shows 2; 0 stays 0.
    return Lives == 0 ? 0 : Lives - 1;
}

void Game::DrawHudLabels() {
    SeparatorColor = static_cast<int32_t>(RGB(100, 100, 250));
    Picture1.Line(320, 0, 320, 480, static_cast<uint32_t>(SeparatorColor));
    DrawText(388, 20, true, "HI");
    DrawText(350, 96, true, "SCORE");
    // Ship type 2's icon is fixed at 128, 64 because its special attack changes SpriteX and
    // SpriteY.
    const int iconX = Player.ShipType == 2 ? 128 : Player.SpriteX;
    const int iconY = Player.ShipType == 2 ? 64 : Player.SpriteY;
    BitBlt(Picture1, 340, 160, 32, 32, PicChr, iconX, iconY, RasterOp::SrcCopy);
    DrawText(350, 220, true, "POWER");
    DrawText(338, 280, true, "ENERGY");
    DrawText(360, 355, true, "BOSS");
    DrawText(350, 420, true, "STAGE");
}

void Game::DrawHudValues() {
    const int anim = Player.AnimCounter;
    const int list = HighScoreIndex(Player.ShipType, GameMode, Difficulty);
    // HighScoreIndex gives the first place of the list, so this prints that list's top score.
    if (list >= 0 && list < static_cast<int>(HighScores.size())) PrintRightAligned(40, HighScores[list]);
    PrintRightAligned(112, Score);
    DrawText(372, 176, true, static_cast<long long>(LivesShown()));

    // Power 0 still shows one segment; level 3 shows 15, under the cap of 18.
    const int powerSegments = Player.PowerLevel > 0 ? 5 * Player.PowerLevel : 1;
    for (int i = 0; i < powerSegments && i < kMaxPowerSegments; ++i) {
        const int k = Cycle(anim, i, 14);
        Picture1.SetFillColour(RGB(50 + k, 50 + k, 50));
        Picture1.OutlineBoxSized(340 + 8 * i, 238, 8, 20, PaletteColor(0));
    }

    // The gauge shrinks during an attack, so its area is blacked out before the shorter bar is
    // drawn.
    if (SpecialTimer > 0) Picture1.FillBoxSized(340, 300, 100, 32, PaletteColor(0));
    if (Player.Energy > 4) {
        // One 5-pixel segment per 5 energy: 100 draws 20 segments over 100 pixels, and 4 or less
        // draws none.
        for (int i = 0; i < Player.Energy / 5 && i < kMaxEnergySegments; ++i) {
            const int c = Cycle(anim, i, 19);
            uint32_t fill = 0;
            switch (Player.ShipType) {
            case 0:
                fill = RGB(50 + c, 50, 50);
                break;
            case 1:
                fill = RGB(50, 50 + c, 50);
                break;
            case 2:
                fill = RGB(50, 50, 50 + c);
                break;
            default:
                fill = RGB(50, 50 + c, 50 + c);
                break;
            }
            Picture1.SetFillColour(fill);
            Picture1.OutlineBoxSized(340 + 5 * i, 300, 5, 32, PaletteColor(0));
        }
    }
    PrintText(350, 300, 24, Player.Energy == 100 ? PaletteColor(14) : PaletteColor(15),
              NumberText(Player.Energy) + "%");

    // Ratios in single precision, as the gauge has always been scaled.
    const float max = static_cast<float>(BossMaxEnergy);
    int bossSegments = 0;
    if (max > 0) {
        // A stage boss at 50 of 100 shows Int(10) = 10 segments. An extra boss shows Int(19 x E /
        // max) + 1, so any energy left shows at least one segment and a full one shows 20.
        if (StagePhase == Phase::StageBoss && Boss.Energy > Int(Boss.Energy / max))
            bossSegments = static_cast<int>(Int(20.0f * Boss.Energy / max));
        else if (StagePhase == Phase::ExtraBoss && ExtraBoss.Energy > 0)
            bossSegments = static_cast<int>(Int(19.0f * ExtraBoss.Energy / max)) + 1;
    }
    for (int i = 0; i < bossSegments && i < kMaxBossSegments; ++i) {
        const int k = Cycle(anim, i, 19);
        Picture1.SetFillColour(RGB(50 + k, 50 + k, 50 + k));
        Picture1.OutlineBoxSized(330 + 6 * i, 370, 6, 32, PaletteColor(0));
    }
    Picture1.SetFillColour(PaletteColor(0));

    // Boss mode and extra stages show the word instead of a number.
    if (GameMode == 1 || IsExtraStage(StageNumber))
        DrawText(352, 450, true, "EXTRA");
    else
        DrawText(370, 450, true, static_cast<long long>(StageNumber));
}
