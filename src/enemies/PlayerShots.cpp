// The ship's shots: moved, drawn and tested against the enemies every frame; the boss hit tests
// and the bosses' body contact with the ship; and what destroying an enemy pays.
#include <cstdlib>

#include "core/ExtraOptions.h"
#include "core/Game.h"
#include "core/Numeric.h"
#include "enemies/EnemyKinds.h"
#include "enemies/ShotKinds.h"

namespace {

bool CountsAsDestroyed(int kind) {
    // Orbiters, mines, chasers, missiles and obstacles are not part of the stage's tally.
    using namespace EnemyKind;
    return kind != Orbiter && kind != Mine && kind != Chaser && kind != Missile && kind != Obstacle;
}

} // namespace

// Marks the enemy as dying rather than freeing its slot, then pays for it. A special kill pays
// double; a shot kill pays once, or twice for ship 3 while its special runs. With Points 150 both
// of those add 300.
void Game::DestroyEnemy(int i, KillBy cause) {
    EnemyRecord& e = EnemyTable[i];
    // Ship 0's beam kills silently.
    if (cause == KillBy::Shot || Player.ShipType != 0) PlayHitSound();
    // Every hit test skips an enemy whose DeathTimer is nonzero, so one enemy cannot be destroyed
    // twice.
    e.DeathTimer = 1;
    if (cause == KillBy::Special) {
        AddScore(2 * static_cast<int32_t>(e.Points));
    } else {
        AddScore(e.Points);
        if (Player.ShipType == 3 && SpecialTimer > 0) AddScore(e.Points);
    }
    if (StagePhase == Phase::Stage && CountsAsDestroyed(e.Kind))
        EnemiesDestroyed = Wrap16(EnemiesDestroyed + 1);
    // SpawnItem copies this slot's position, so it has to run while slot i still holds the enemy;
    // the enemy's Variant becomes the item kind.
    if (e.Kind == EnemyKind::ItemCarrier) SpawnItem(i, e.Variant);
    if (e.Kind == EnemyKind::Carrier && e.Variant == 1) {
        // Destroying a variant 1 carrier releases the timeline hold and clears BossMode.
        TimelineHold = false;
        BossMode = 0;
    }
}

// The shot's picture by ship type: ship 0's five kinds, one image each for ships 1 and 2, and
// ship 3's short-lived sparks, which reuse the explosion frames. Drawn, or erased with the mask.
void Game::PlayerShotSprite(const PlayerShotRecord& s, bool draw) {
    switch (Player.ShipType) {
    case 0:
        FieldSprite(PicChr, s.X - 4, s.Y - 4, 8, 8, 96 + 8 * s.Kind, 0, draw);
        break;
    case 1:
        FieldSprite(PicChr, s.X - 4, s.Y - 4, 8, 8, 96, 16, draw);
        break;
    case 2:
        FieldSprite(PicChr, s.X - 4, s.Y - 4, 8, 8, 104, 16, draw);
        break;
    case 3:
        // A new frame every three ages; the largest age drawn is 11, so the frames run up to
        // source x 352.
        FieldSprite(PicTeki, s.X - 16, s.Y - 16, 32, 32, 256 + 32 * (s.Age / 3), 256, draw);
        break;
    default:
        break;
    }
}

void Game::ErasePlayerShot(int k) {
    const PlayerShotRecord& s = PlayerShotTable[k];
    Picture1.SetPenMode(PenMode::CopyPen);
    // A burst is erased at the radius it was drawn with, 3 × HitTimer, because UpdatePlayerShots
    // erases before advancing HitTimer.
    if (s.HitTimer > 0) {
        Picture1.SetFillColour(PaletteColor(0));
        Picture1.Circle(s.X, s.Y, 3 * s.HitTimer, PaletteColor(0));
        return;
    }
    if (ExtraFlagsB & ExtraB::MbStealth) return;
    PlayerShotSprite(s, false);
}

void Game::DrawPlayerShot(int k) {
    const PlayerShotRecord& s = PlayerShotTable[k];
    if (!s.Active) return;
    if (s.HitTimer > 0) {
        // The burst of a shot that hit.
        Picture1.SetPenMode(PenMode::CopyPen);
        // The radius grows 3, 6, 9 as HitTimer goes from 1 to 3; at 4 the shot is removed before
        // drawing.
        FieldDisc(s.X, s.Y, 3 * s.HitTimer, PaletteColor(15));
        return;
    }
    if (ExtraFlagsB & ExtraB::MbStealth) return;
    PlayerShotSprite(s, true);
}

void Game::UpdatePlayerShots() {
    // Each active shot is erased, moved, possibly retired, redrawn and then tested, in that order,
    // so erasing uses last frame's position and HitTimer.
    for (int k = 0; k < 256; ++k) {
        PlayerShotRecord& s = PlayerShotTable[k];
        if (!s.Active) continue;
        ErasePlayerShot(k);
        if (s.HitTimer > 0) {
            s.Speed = 0;
            s.HitTimer = Wrap16(s.HitTimer + 1);
        }
        s.X = RoundToInt16(s.X + s.Speed * CosDeg(s.Heading));
        s.Y = RoundToInt16(s.Y + s.Speed * SinDeg(s.Heading));
        // Leaving the field, or a burst shown for three frames, frees the slot at once.
        if (s.X < 0 || s.X > 316 || s.Y > 480 || s.Y < 0 || s.HitTimer == 4) {
            s.Active = false;
            s.HitTimer = 0;
            PlayerShotCount = Wrap16(PlayerShotCount - 1);
            continue;
        }
        // A flying shot ends at the set range; with no continue here the steps below still run,
        // but drawing and enemy hits skip an inactive shot.
        if (ShotRangeSetting > 0 && s.Age == ShotRangeSetting && s.HitTimer == 0) {
            s.Active = false;
            PlayerShotCount = Wrap16(PlayerShotCount - 1);
        }
        if (Player.ShipType == 3 && (s.Age == 11 || s.HitTimer > 0)) {
            // Ship 3 sprays short-lived shots.
            if (s.Active) {
                s.Active = false;
                PlayerShotCount = Wrap16(PlayerShotCount - 1);
            }
        } else if (s.HitTimer == 0) {
            s.Age = Wrap16(s.Age + 1);
        }
        DrawPlayerShot(k);
        PlayerShotCancelsShots(k); // even a shot that has just run out
        PlayerShotHitsEnemies(k);
    }
}

// During ship 3's special each of its shots cancels every enemy shot within 81 pixels on both
// axes, for 10 points each. p.Active is not checked, so a shot retired this frame still cancels.
void Game::PlayerShotCancelsShots(int k) {
    if (Player.ShipType != 3 || SpecialTimer <= 0) return;
    const PlayerShotRecord& p = PlayerShotTable[k];
    for (EnemyShotRecord& s : EnemyShotTable) {
        if (!s.Active || s.VanishTimer != 0 || s.Kind == ShotKind::Blast || s.Kind >= ShotKind::FirstEffect)
            continue;
        if (std::abs(s.X - p.X) >= 82 || std::abs(s.Y - p.Y) >= 82) continue;
        s.VanishTimer = 1;
        ErasedShots = Wrap32(static_cast<long long>(ErasedShots) + 1);
        AddScore(10);
        SpecialKills = Wrap16(SpecialKills + 1);
    }
}

void Game::PlayerShotHitsEnemies(int k) {
    PlayerShotRecord& s = PlayerShotTable[k];
    if (!s.Active || s.HitTimer != 0 || s.X >= 320) return;
    const int damage = (ExtraFlagsA & ExtraA::Powerful) ? 2 : 1;
    // One shot may damage every enemy it overlaps.
    for (int i = 0; i < 16; ++i) {
        EnemyRecord& e = EnemyTable[i];
        if (!e.Active || e.DeathTimer != 0) continue;
        // Horizontal reach is Width/2 − Width/6 but vertical reach is Height − Height/6: a 32 × 32
        // enemy is hit within 10 pixels across and 26 up or down.
        if (std::abs(s.X - e.X) >= e.Width / 2 - e.Width / 6) continue;
        if (std::abs(s.Y - e.Y) >= e.Height - e.Height / 6) continue;
        if (Player.ShipType != 3) s.HitTimer = 1; // ship 3's shots pass through
        // SpawnEnemy starts Hits at 10, so such an enemy takes 10 shots, or 5 with Powerful.
        e.Hits = Wrap16(e.Hits - damage);
        if (e.Hits < 1) DestroyEnemy(i, KillBy::Shot);
    }
}

void Game::ShotHitsBoss(BossRecord& boss) {
    // No hits while Countdown is nonzero, the state in which its fragments fly.
    if (boss.Countdown != 0) return;
    // For a 128-pixel-wide boss this is 64 − 8 = 56, so shots within 55 pixels across count.
    const int reachX = boss.Width / 2 - boss.Width / 16;
    const int reachY = boss.Height / 2 - boss.Height / 16;
    const int damage = (ExtraFlagsA & ExtraA::Powerful) ? 2 : 1;
    for (PlayerShotRecord& s : PlayerShotTable) {
        if (!s.Active || s.HitTimer != 0 || s.X >= 320) continue;
        if (std::abs(s.X - boss.X) >= reachX || std::abs(s.Y - boss.Y) >= reachY) continue;
        Picture1.SetPenMode(PenMode::CopyPen);
        Picture1.FillBoxSized(330, 370, 120, 32, PaletteColor(0));
        if (Player.ShipType != 3) s.HitTimer = 1;
        boss.Energy = Wrap16(boss.Energy - damage);
        if (boss.Energy < 1) {
            boss.Energy = 0;
            // Defeat pays 5000, and 5000 more for ship 3 while its special runs.
            AddScore(5000);
            if (Player.ShipType == 3 && SpecialTimer > 0) AddScore(5000);
            DefeatBoss();
            return; // later shots of this frame find it destroyed
        }
    }
}

void Game::PlayerShotsHitBoss() {
    if (StagePhase == Phase::StageBoss) ShotHitsBoss(Boss);
}

void Game::PlayerShotsHitExtraBoss() {
    if (StagePhase == Phase::ExtraBoss) ShotHitsBoss(ExtraBoss);
}

void Game::BossBodyHitsPlayer(const BossRecord& boss) {
    if (boss.Countdown != 0 || !ShipCanBeHit()) return;
    // Body contact uses a quarter of each size: a 64-pixel-wide boss touches the ship only within
    // 15 pixels across.
    if (std::abs(Player.X - boss.X) < boss.Width / 2 - boss.Width / 4 &&
        std::abs(Player.Y - boss.Y) < boss.Height / 2 - boss.Height / 4)
        PlayerHit();
}

void Game::BossRamsPlayer() {
    if (StagePhase == Phase::StageBoss) BossBodyHitsPlayer(Boss);
}

void Game::ExtraBossRamsPlayer() {
    if (StagePhase == Phase::ExtraBoss) BossBodyHitsPlayer(ExtraBoss);
}
