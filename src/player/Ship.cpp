// The player ship: entry, movement, banking, graze glow, hits, lives and the fly-off.
#include <cstdlib>

#include "core/ExtraOptions.h"
#include "core/Game.h"
#include "core/Numeric.h"
#include "enemies/ShotKinds.h"

namespace {

struct ShipLook {
    int16_t spriteX, spriteY, speed;
};
// Indexed by ship type: sprite-sheet column and row, then base speed.
constexpr ShipLook kShips[4] = {{32, 0, 8}, {32, 64, 10}, {128, 64, 6}, {32, 192, 9}};

const ShipLook& LookOf(int shipType) {
    // The mask keeps any ShipType within the four entries.
    return kShips[shipType & 3];
}

} // namespace

void Game::PutShipAtEntry() {
    // Starts at the bottom edge; StateTimer 60 is the entry countdown that UpdatePlayerEntry runs
    // down.
    Player.X = 224;
    Player.Y = 480;
    Player.DX = 0;
    Player.DY = 0;
    Player.Energy = 0;
    Player.GrazeTimer = 0;
    Player.AnimCounter = 0;
    Player.StateTimer = 60;
    Player.Arrived = false;
}

void Game::ResetPlayerForStage() {
    PutShipAtEntry();
    Player.SpriteX = LookOf(Player.ShipType).spriteX;
    Player.SpriteY = LookOf(Player.ShipType).spriteY;
}

int Game::ShipSpeed() const {
    // A non-zero SpeedSetting overrides every ship. During SpecialTimer, ship 2 speeds up from 6
    // to 10 and ship 3 slows from 9 to 4.
    if (SpeedSetting != 0) return SpeedSetting;
    const bool special = SpecialTimer > 0;
    switch (Player.ShipType) {
    case 2:
        return special ? 10 : 6;
    case 3:
        return special ? 4 : 9;
    default:
        return LookOf(Player.ShipType).speed;
    }
}

void Game::SpawnExhaust(int x, int y) {
    SpawnEnemyShot(x, y, 90, 4, ShotKind::Puff);
    SpawnEnemyShot(x, y, 0, 0, ShotKind::Straight);
}

void Game::PaintEnergyGaugeBlack() {
    Picture1.FillBoxSized(340, 300, 100, 32, PaletteColor(0));
}
void Game::PaintPowerGaugeBlack() {
    Picture1.FillBoxSized(340, 238, 120, 20, PaletteColor(0));
}

void Game::MovePlayer() {
    Player.AnimCounter = static_cast<int16_t>((Player.AnimCounter + 1) % 266);

    if (ShipIsSwooping()) {
        // The curve's angle grows 5 degrees per frame as StateTimer falls. At 60 the angle is 0,
        // so the ship moves straight up by 8.
        const double a = (60 - Player.StateTimer) * 5.0;
        Player.X = RoundToInt16(Player.X - 3 * SinDeg(a));
        Player.Y = RoundToInt16(Player.Y - 8 * CosDeg(a));
        return;
    }

    if (Player.GrazeTimer > 0) Player.GrazeTimer -= 1;

    if (StagePhase == Phase::StageCleared && FrameCounter > 150) {
        // Accelerates upward: at frame 160 the ship moves 10 pixels, at frame 170 it moves 20. The
        // next stage starts once the ship passes y = -16.
        Player.Y = Wrap16(Player.Y - (static_cast<long long>(FrameCounter) - 150));
        SpawnExhaust(Player.X, Player.Y + 24);
        if (Player.Y < -16) NextStage();
        return;
    }

    if (ShipIsDying()) {
        // Counts up from the 1 that PlayerHit sets, so PlayerDeath runs on the 29th frame after
        // the hit.
        Player.StateTimer += 1;
        if (Player.StateTimer == 30) PlayerDeath();
        return;
    }

    int s = ShipSpeed();
    if (!MoveStarted) {
        // MoveStarted is cleared whenever there is no input, so each new press starts at half
        // speed again; speed 9 becomes 4.
        s /= 2; // every move starts at half speed
        MoveStarted = true;
    }
    Player.DX = Wrap16(s * (int(InputRight()) - int(InputLeft())));
    Player.DY = Wrap16(s * (int(InputDown()) - int(InputUp())));
    if (Player.DX == 0 && Player.DY == 0) MoveStarted = false;

    const int x = Player.X + Player.DX;
    // Clamps the centre to 16..304 and 16..464, keeping the 32-pixel ship inside the 320 x 480
    // playfield.
    Player.X = static_cast<int16_t>(x < 16 ? 16 : x > 304 ? 304 : x);
    const int y = Player.Y + Player.DY;
    Player.Y = static_cast<int16_t>(y < 16 ? 16 : y > 464 ? 464 : y);
}

void Game::UpdatePlayerEntry() {
    if (!ShipIsEntering()) return;
    // Exhaust is spawned while the timer, checked before the decrement, is 60 to 41. Energy then
    // rises 3 a frame over 19 frames (57) and 4 a frame over 10 frames (40), and is set to 100
    // when the timer reaches 30.
    if (Player.StateTimer > 40) SpawnExhaust(Player.X, Player.Y + 24);
    Player.StateTimer -= 1;
    PaintEnergyGaugeBlack();
    if (Player.StateTimer > 40)
        Player.Energy += 3;
    else if (Player.StateTimer > 30)
        Player.Energy += 4;
    else if (Player.StateTimer == 30)
        Player.Energy = 100;
    // Reached 60 frames after PutShipAtEntry.
    if (Player.StateTimer == 0) Player.Arrived = true;
}

int Game::ShipColumn() const {
    if (Player.SpriteX == 64) return 64; // the one frame without banking
    // Banking shifts the sprite one 32-pixel column left or right by the sign of DX.
    return Player.SpriteX + 32 * Sign(Player.DX);
}

bool Game::ShipBlinkedOut() const {
    // The ship is skipped on even timer values, so it blinks throughout its entry.
    return ShipIsEntering() && Player.StateTimer % 2 == 0;
}

void Game::ErasePlayer() {
    if (ShipBlinkedOut()) return;
    // While dying, DrawPlayer draws nothing, so only the first dying frame still has a ship to
    // erase.
    if (ShipIsDying() && Player.StateTimer > 1) return;
    // The glow reaches radius 32, so the whole disc is cleared to black.
    if (Player.GrazeTimer > 0) FilledCircle(Player.X, Player.Y, 32, PaletteColor(0));
    // Erasing uses only the mask row (SpriteY + 32) with SrcAnd.
    if (!(ExtraFlagsB & ExtraB::Ninja))
        BitBlt(Picture1, Player.X - 16, Player.Y - 16, 32, 32, PicChr, ShipColumn(), Player.SpriteY + 32,
               RasterOp::SrcAnd);
}

void Game::DrawPlayer() {
    if (ShipBlinkedOut() || ShipIsDying()) return;
    if (Player.GrazeTimer > 0) {
        for (int i = 0; i < 8; ++i) {
            // k cycles through 0..195 in steps of 15 as AnimCounter advances: with AnimCounter 5
            // and i 0, k = 75. The rings are grey at full energy and blue-tinted otherwise.
            const int k = 15 * (std::abs(Player.AnimCounter - i) % 14);
            const uint32_t colour = Player.Energy == 100 ? RGB(30 + k, 30 + k, 30 + k) : RGB(30, 30, 30 + k);
            FilledCircle(Player.X, Player.Y, 32 - 4 * i, colour);
        }
    }
    // The glow must not spill onto the panel.
    if (Player.X + 32 > 320)
        Picture1.FillBox(320, Player.Y - 32, Player.X + 32, Player.Y + 32, PaletteColor(0));
    if (!(ExtraFlagsB & ExtraB::Ninja)) {
        const int column = ShipColumn();
        // The AND mask clears the ship's shape first; the sprite is then ORed into that hole.
        BitBlt(Picture1, Player.X - 16, Player.Y - 16, 32, 32, PicChr, column, Player.SpriteY + 32,
               RasterOp::SrcAnd);
        BitBlt(Picture1, Player.X - 16, Player.Y - 16, 32, 32, PicChr, column, Player.SpriteY,
               RasterOp::SrcPaint);
    }
}

void Game::PlayerHit() {
    if (ExtraFlagsA & ExtraA::Missless) return;
    // Ship 3 absorbs a hit with its energy only while the energy is above 30.
    if (Player.ShipType == 3 && Player.Energy > 30) {
        // Ship 3's shield takes the hit out of the energy gauge.
        Player.Energy -= 30;
        PaintEnergyGaugeBlack();
        return;
    }
    PlayHit3Sound();
    // Starts the dying count that MovePlayer advances.
    Player.StateTimer = 1;
    for (int i = 0; i < 16; ++i) {
        const double r1 = Random();
        const double r2 = Random();
        // With Random below 1, headings run from 15 to 165 and speeds from 5 to 10.
        const long long heading = 15 + Int(r1 * 151);
        const long long speed = Int(r2 * 6) + 5;
        SpawnEnemyShot(Player.X, Player.Y, static_cast<double>(heading), static_cast<double>(speed),
                       ShotKind::Puff);
    }
    // The lives figure is drawn with the flag false before the decrement and true after it, so the
    // panel tracks the new count.
    DrawText(372, 176, false, static_cast<long long>(LivesShown()));
    Lives -= 1;
    DrawText(372, 176, true, static_cast<long long>(LivesShown()));
    PaintPowerGaugeBlack();
    // The power level drops one step per hit unless PowerMax is set, and never goes below 0.
    if (Player.PowerLevel > 0 && !(ExtraFlagsA & ExtraA::PowerMax)) Player.PowerLevel -= 1;
}

void Game::PlayerDeath() {
    NoMissStage = false;
    if (Lives <= 0) { // never below zero in play; a stray extra hit must still end the game
        StagePhase = Phase::NoGame;
        // Only game mode 0 outside the extra stages offers a continue; every other case goes to
        // the game-end sequence.
        if (GameMode == 0 && !IsExtraStage(StageNumber)) {
            RunContinueScreen();
        } else {
            PlayContinueMusic();
            RunSequence(ScreenSequence::GameEnd);
        }
        return;
    }
    PutShipAtEntry(); // the power level carries over to the new ship
    // Ship 3 loses any running special when a new ship is put in.
    if (Player.ShipType == 3 && SpecialTimer > 0) SpecialTimer = 0;
    // A death during the extra boss ends the pod for the rest of that phase.
    if (StagePhase == Phase::ExtraBoss) PodAllowed = false;
}
