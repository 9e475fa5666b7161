// Enemy shots: bullets, and the flashes, sparks and puffs that share their table. Each frame every
// shot is erased, steps by its kind, is drawn again and is tested against the ship (hit or graze).
#include <algorithm>
#include <cstdlib>

#include "core/ExtraOptions.h"
#include "core/Game.h"
#include "core/Numeric.h"
#include "enemies/ShotKinds.h"

namespace {

// Where a shot's picture sits on PicTeki and the side of its square; LookOf returns Size 0 for any
// kind with no sprite here, and both the erase and the draw paths then skip it.
struct ShotLook {
    int16_t SpriteX, SpriteY, Size; // mask lies Size pixels below the sprite
};

// Sprite of a shot kind on PicTeki; Size 0 for kinds drawn otherwise (or not at all).
ShotLook LookOf(const EnemyShotRecord& s) {
    switch (s.Kind) {
    case ShotKind::Straight:
        return {0, 64, 16};
    case ShotKind::Homing:
        return {16, 64, 16};
    case ShotKind::Fast:
    case ShotKind::Fleeting:
    case ShotKind::Reaiming:
        return {32, 64, 16};
    case ShotKind::Steered:
        return {48, 64, 16};
    case ShotKind::Wanderer:
        return {0, 96, 16};
    case ShotKind::Puff:
        // The puff steps 32 pixels along the sheet every three frames. For example, Age 0 to 2
        // uses x 256 and Age 9 to 11 uses x 352. StepEnemyShot removes the puff at Age 11, so only
        // these four frames are shown.
        return {static_cast<int16_t>(256 + 32 * (s.Age / 3)), 256, 32};
    default:
        return {0, 0, 0};
    }
}

} // namespace

// The ship can't be hit before it has arrived or while StateTimer runs. While SpecialTimer runs,
// only ship types 1 and 3 stay open to hits; for example, type 0 with SpecialTimer 5 can't be hit.
bool Game::ShipCanBeHit() const {
    if (!Player.Arrived || Player.StateTimer > 0) return false;
    return !(SpecialTimer > 0 && Player.ShipType != 1 && Player.ShipType != 3);
}

void Game::RemoveEnemyShot(int k) {
    EnemyShotRecord& s = EnemyShotTable[k];
    s.Active = false;
    // The VanishTimer is reset so that a slot reused for a new shot doesn't start out as a
    // vanishing disc.
    s.VanishTimer = 0;
    EnemyShotCount = Wrap16(EnemyShotCount - 1);
}

void Game::EraseEnemyShots() {
    // Age 0 means the shot has not been through UpdateEnemyShots yet, so nothing of it is on
    // screen to erase.
    for (int k = 0; k < 256; ++k)
        if (EnemyShotTable[k].Active && EnemyShotTable[k].Age > 0) EraseEnemyShot(k);
}

void Game::EraseEnemyShot(int k) {
    const EnemyShotRecord& s = EnemyShotTable[k];
    const uint32_t black = PaletteColor(0);
    Picture1.SetPenMode(PenMode::CopyPen);
    // VanishTimer changes only in UpdateEnemyShots, which runs between this erase and the draw.
    // The black circle therefore has the same radius as the white disc drawn in the last frame.
    if (s.VanishTimer > 0) {
        Picture1.SetFillColour(black);
        Picture1.Circle(s.X, s.Y, 8 + s.VanishTimer, black);
        return;
    }
    // With the EbStealth option, bullets (kinds below FirstEffect) are neither drawn nor erased,
    // but effects still are.
    if (s.Kind >= ShotKind::Straight && s.Kind < ShotKind::FirstEffect && (ExtraFlagsB & ExtraB::EbStealth))
        return;
    if (s.Kind == ShotKind::Blast) {
        Picture1.SetFillColour(black);
        Picture1.Circle(s.X, s.Y, 50, black);
        return;
    }
    const ShotLook look = LookOf(s);
    if (look.Size == 0) return;
    const int half = look.Size / 2;
    FieldSprite(PicTeki, s.X - half, s.Y - half, look.Size, look.Size, look.SpriteX, look.SpriteY, false);
}

void Game::DrawEnemyShot(int k) {
    const EnemyShotRecord& s = EnemyShotTable[k];
    if (s.VanishTimer > 0) {
        Picture1.SetPenMode(PenMode::CopyPen);
        FieldDisc(s.X, s.Y, 8 + s.VanishTimer, PaletteColor(15));
        return;
    }
    if (s.Kind >= ShotKind::Straight && s.Kind < ShotKind::FirstEffect && (ExtraFlagsB & ExtraB::EbStealth))
        return;
    if (s.Kind == ShotKind::Blast) {
        // StepEnemyShot removes the blast when Age reaches 45. The last frame drawn is Age 44,
        // with level 255 - 132 = 123; the first is Age 1, with level 252.
        if (s.Age >= 45) return;
        // The blast is ORed onto whatever is below it and fades from yellow to nothing.
        const int level = 255 - 3 * s.Age;
        Picture1.SetPenMode(PenMode::MergePen);
        FieldDisc(s.X, s.Y, 50, RGB(level, level, 0));
        Picture1.SetPenMode(PenMode::CopyPen);
        return;
    }
    const ShotLook look = LookOf(s);
    if (look.Size == 0) return;
    const int half = look.Size / 2;
    FieldSprite(PicTeki, s.X - half, s.Y - half, look.Size, look.Size, look.SpriteX, look.SpriteY, true);
}

// Steers the shot by its kind, then counts its Age. UpdateEnemyShots moves every kind along
// Heading at Speed except the Wanderer, which moves itself here.
void Game::StepEnemyShot(int k) {
    EnemyShotRecord& s = EnemyShotTable[k];
    switch (s.Kind) {
    case ShotKind::Straight:
    case ShotKind::Fast:
        break;
    case ShotKind::Homing:
        if (s.Age < 60) {
            const int a = Search_DR(static_cast<int16_t>(k));
            const int d = a - s.Heading;
            // Turn the short way round, toward the ship.
            const int turn = d > 180 ? -5 * Sign(d) : 5 * Sign(d);
            s.Heading = Wrap16(s.Heading + turn);
            if (s.Age == 0) s.Heading = Wrap16(a); // the first frame aims exactly
        }
        break;
    case ShotKind::Steered:
        // The shot is adjusted only on even ages up to 50, which is 26 times. Each time it turns 6
        // degrees, then reads the aim again. Roughly facing the ship, it gains distance/30 (150
        // pixels gives +5) until it hits the cap of 10.
        if (s.Age < 51 && s.Age % 2 == 0) {
            int a = Search_DR(static_cast<int16_t>(k));
            s.Heading = Wrap16(s.Heading + 6 * Sign(a - s.Heading));
            a = Search_DR(static_cast<int16_t>(k));
            if (std::abs(a - s.Heading) < 90) {
                int16_t distance = 0;
                Distance(s.X, s.Y, Player.X, Player.Y, distance);
                s.Speed = Wrap16(s.Speed + distance / 30);
            } else if (s.Speed > 5) {
                s.Speed = Wrap16(s.Speed - 1);
            }
            // It never turns upward, and never outruns the ship.
            if (s.Heading < 0) s.Heading = 0;
            if (s.Heading > 180) s.Heading = 180;
            if (s.Speed > 10) s.Speed = 10;
        }
        break;
    case ShotKind::Blast:
        if (s.Age == 45) RemoveEnemyShot(k);
        break;
    case ShotKind::Fleeting:
        if (s.Age == 14) s.VanishTimer = 6;
        break;
    case ShotKind::Wanderer:
        if (s.Age > 0 && s.Age < 61) {
            // Three bursts that start at full speed and die down; a new direction after each.
            const double f = SinDeg(90 + 4.5 * (s.Age % 20));
            s.X = RoundToInt16(s.X + s.Speed * f * CosDeg(s.Heading));
            s.Y = RoundToInt16(s.Y + s.Speed * f * SinDeg(s.Heading));
            if (s.Age % 20 == 0) {
                const double r = Random();
                s.Heading = Wrap16(Int(360 * r));
            }
        } else if (s.Age > 60) {
            // After Age 60 it keeps its last heading at full Speed.
            s.X = RoundToInt16(s.X + s.Speed * CosDeg(s.Heading));
            s.Y = RoundToInt16(s.Y + s.Speed * SinDeg(s.Heading));
        }
        break;
    case ShotKind::Reaiming:
        if (s.Age == 10 || s.Age == 25) s.Heading = Search_DR(static_cast<int16_t>(k));
        break;
    case ShotKind::Puff:
        if (s.Age == 11) RemoveEnemyShot(k);
        break;
    default:
        // Returning here skips the Age count, so a shot of an unknown kind keeps Age 0. It is then
        // never moved by UpdateEnemyShots and never erased.
        return; // unknown kinds never age and never move
    }
    s.Age = Wrap16(s.Age + 1);
}

void Game::UpdateEnemyShots() {
    for (int k = 0; k < 256; ++k) {
        EnemyShotRecord& s = EnemyShotTable[k];
        if (!s.Active) continue;
        StepEnemyShot(k);
        // A vanishing shot stops, and its disc grows by one each frame until VanishTimer 8 removes
        // it below. A Fleeting shot set to 6 at Age 14 is raised to 7 at once, so it shows one
        // disc and goes in the next frame.
        if (s.VanishTimer > 0) {
            s.Speed = 0;
            s.VanishTimer = Wrap16(s.VanishTimer + 1);
        }
        if (s.Age > 0 && s.Kind != ShotKind::Wanderer) {
            s.X = RoundToInt16(s.X + s.Speed * CosDeg(s.Heading));
            s.Y = RoundToInt16(s.Y + s.Speed * SinDeg(s.Heading));
        }
        if (!s.Active) continue; // finished in its step
        // These bounds are checked on the moved position, so a shot that leaves is removed before
        // it is drawn.
        if (s.X < 0 || s.X > 325 || s.Y > 480 || s.Y < 0 || s.VanishTimer == 8) {
            RemoveEnemyShot(k);
            continue;
        }
        DrawEnemyShot(k);
        EnemyShotHitsPlayer(k);
    }
}

void Game::EnemyShotHitsPlayer(int k) {
    if (StagePhase == Phase::StageCleared || !ShipCanBeHit()) return;
    EnemyShotRecord& s = EnemyShotTable[k];
    // Effects from FirstEffect on can't hit, and a shot already vanishing can't hit twice.
    if (!s.Active || s.VanishTimer != 0 || s.Kind >= ShotKind::FirstEffect) return;
    const int dx = std::abs(Player.X - s.X);
    const int dy = std::abs(Player.Y - s.Y);
    // The hit test is a box, not a circle. Ship type 2 gets a half-width of 5 and others 6, and a
    // blast adds 35. For example, a blast on type 0 hits when dx and dy are both below 41.
    const int reach = (Player.ShipType == 2 ? 5 : 6) + (s.Kind == ShotKind::Blast ? 35 : 0);
    if (dx < reach && dy < reach) {
        Picture1.SetPenMode(PenMode::CopyPen);
        Picture1.FillBoxSized(340, 310, 100, 25, PaletteColor(0));
        if (s.Kind != ShotKind::Blast) s.VanishTimer = 1; // a blast keeps burning
        PlayerHit();
        return;
    }
    // A shot inside 24 that didn't hit is a graze, which counts on every frame it stays close. It
    // gives type 0 two energy and the others one, capped at 100, and each graze at 100 adds 10
    // score. Type 3 during SpecialTimer gets nothing.
    if (dx < 24 && dy < 24 && !(Player.ShipType == 3 && SpecialTimer > 0)) {
        Picture1.SetPenMode(PenMode::CopyPen);
        Picture1.FillBoxSized(340, 300, 100, 32, PaletteColor(0));
        int energy = Player.Energy + (Player.ShipType == 0 ? 2 : 1);
        if (energy > 100) energy = 100;
        Player.Energy = static_cast<int16_t>(energy);
        if (Player.Energy == 100) AddScore(10);
        Player.GrazeTimer = 8;
    }
}
