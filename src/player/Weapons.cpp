// Shot volleys, the four special attacks and the energy they run on.
#include <cstdlib>

#include "core/ExtraOptions.h"
#include "core/Game.h"
#include "core/Numeric.h"
#include "enemies/ShotKinds.h"

namespace {

// Speed of every volley and spray shot here except ship type 3's volley, which draws its own speed
// from Random.
constexpr int kShotSpeed = 32;

// A computed colour channel saturates instead of wrapping round to dark.
uint32_t Rgb(int r, int g, int b) {
    // Saturating matters for the cycling greys: in ship 1's special effect k reaches 230, so a
    // channel of 30 + 230 = 260 becomes 255.
    auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    return RGB(clamp(r), clamp(g), clamp(b));
}

} // namespace

bool Game::SpawnPlayerShot(int& searchFrom, int kind, int x, int y, int speed, int heading) {
    return SpawnPlayerShotBelow(searchFrom, static_cast<int>(PlayerShotTable.size()), kind, x, y, speed,
                                heading);
}

// First-fit search from searchFrom (negative counts as 0) up to but not including limit. From 0
// with slots 0 and 1 active, the shot goes into slot 2 and searchFrom becomes 3, so the next call
// skips the filled slots. On failure nothing is written and searchFrom is unchanged.
bool Game::SpawnPlayerShotBelow(int& searchFrom, int limit, int kind, int x, int y, int speed, int heading) {
    int slot = searchFrom < 0 ? 0 : searchFrom;
    while (slot < limit && PlayerShotTable[slot].Active) ++slot;
    if (slot >= limit) return false;
    PlayerShotRecord& shot = PlayerShotTable[slot];
    shot.Kind = Wrap16(kind);
    shot.X = Wrap16(x);
    shot.Y = Wrap16(y);
    shot.Speed = Wrap16(speed);
    shot.Heading = Wrap16(heading);
    // The slot may have held an earlier shot, so its age and hit timer restart from zero.
    shot.Age = 0;
    shot.HitTimer = 0;
    shot.Active = true;
    PlayerShotCount += 1;
    searchFrom = slot + 1;
    return true;
}

void Game::FireVolley(int shipType, int power, int x, int y, int counter) {
    // One cursor for the whole volley, so each shot takes the next free slot after the previous
    // one.
    int from = 0;
    switch (shipType) {
    case 0: {
        if (power == 0) {
            SpawnPlayerShot(from, 2, x, y - 16, kShotSpeed, 270);
        } else {
            SpawnPlayerShot(from, 2, x - 8, y - 16, kShotSpeed, 270);
            SpawnPlayerShot(from, 2, x + 8, y - 16, kShotSpeed, 270);
        }
        // Power 2 adds two angled side shots (kinds 1 and 3, headings 255 and 285). Power 3 adds
        // four, the extra pair of kinds 0 and 4 at 240 and 300.
        if (power >= 2) {
            static constexpr int kKinds[4] = {1, 3, 0, 4};
            static constexpr int kHeadings[4] = {255, 285, 240, 300};
            const int count = power == 3 ? 4 : 2;
            for (int i = 0; i < count; ++i) {
                const int sx = i % 2 == 0 ? x - 8 : x + 8;
                // With counter 5, counter / 2 is 2, so the first pair starts 4 pixels lower and
                // the second pair 8.
                const int sy = y - 16 + (i < 2 ? 2 : 4) * (counter / 2); // side shots trail behind
                SpawnPlayerShot(from, kKinds[i], sx, sy, kShotSpeed, kHeadings[i]);
            }
        }
        break;
    }
    case 1:
        // Power + 2 shots in a column 8 pixels apart: power 0 gives shots at y - 8 and y - 16.
        for (int i = 0; i <= power + 1; ++i) SpawnPlayerShot(from, 0, x, y - 8 - 8 * i, kShotSpeed, 270);
        break;
    case 2:
        for (int i = 0; i <= 2 * power + 1; ++i) {
            if (i < 2) {
                SpawnPlayerShot(from, 0, i == 0 ? x - 8 : x + 8, y - 16, kShotSpeed, 270);
            } else {
                // The fan widens with each pair and as counter nears 15. Counter 1 gives d = 45 -
                // 42 = 3, so the first pair flies at 267 and 273. Counter 13 gives d = 45 - 6 =
                // 39, so the pair flies at 231 and 309.
                const int d = 45 * (i / 2) - std::abs(45 - 3 * counter);
                SpawnPlayerShot(from, 0, x, y - 16 + counter, kShotSpeed, i % 2 == 0 ? 270 - d : 270 + d);
            }
        }
        break;
    case 3:
        // Power + 1 shots, each with its own random speed (12 plus Int(r1 x 5)) and heading (240
        // plus Int(r2 x 60)).
        for (int i = 0; i <= power; ++i) {
            const double r1 = Random();
            const double r2 = Random();
            const int speed = static_cast<int>(Int(r1 * 5)) + 12;
            const int heading = static_cast<int>(Int(r2 * 60)) + 240;
            SpawnPlayerShot(from, 0, x, y - 16, speed, heading);
        }
        break;
    default:
        break;
    }
}

void Game::FirePlayerShots() {
    if (!Player.Arrived && Player.StateTimer > 40) return;
    if (ShipIsDying()) return;
    // Ship types 0 and 3 lose the normal volley while their special attack runs. Types 1 and 2
    // keep it.
    if ((Player.ShipType == 0 || Player.ShipType == 3) && SpecialTimer > 0) return;

    // Releasing fire resets the counter, so the next press fires at once: FireCounter becomes 1,
    // and 1 % k is 1.
    if (!InputFire()) {
        FireCounter = 0;
        return;
    }
    FireCounter += 1;
    // A held button fires in bursts: the counter climbs to 15 (14 for type 2), then one frame
    // resets it with no shot. Type 0 with k = 2 fires at counts 1, 3, ..., 15, eight volleys. Type
    // 2 with k = 3 fires at 1, 4, 7, 10 and 13.
    if (FireCounter > (Player.ShipType == 2 ? 14 : 15)) {
        FireCounter = 0;
        return;
    }
    if (!(ExtraFlagsB & ExtraB::MachineGun)) {
        const int k = Player.ShipType == 2 || Player.ShipType == 3 ? 3 : 2;
        if (FireCounter % k != 1) return;
    }
    if (PlayerShotCount > 200) return;
    FireVolley(Player.ShipType, Player.PowerLevel, Player.X, Player.Y, FireCounter);
    if (!(ExtraFlagsB & ExtraB::MbStealth)) SpawnEnemyShot(Player.X, Player.Y - 20, 0, 0, ShotKind::Straight);
}

// The triangular number N(N + 1) / 2 is computed in float, rounded half to even, then cut down to
// a multiple of 10. N = 7 gives 28 and a bonus of 20; N = 4 gives 10.
int32_t Game::ComboBonus(int N) const {
    const float product = static_cast<float>(1 + N) * (static_cast<float>(N) / 2.0f);
    const long long rounded = RoundHalfEven(product);
    return Wrap32(rounded / 10 * 10);
}

// The bonus is scored from SpecialKills before the next StartSpecialAttack clears it.
void Game::EndSpecialAttack() {
    SpecialTimer = 0;
    AddScore(ComboBonus(SpecialKills));
    if (SpecialKills > MaxCombo) MaxCombo = SpecialKills;
}

void Game::StartSpecialAttack() {
    SpecialTimer = 1;
    SpecialKills = 0;
    ComboTimer = 0;
}

void Game::UpdateSpecialAttack() {
    if (!SpecialPressed && SpecialTimer == 0) return;
    // Counted before the ship-type checks, so a swooping or dying ship's timer still advances.
    if (SpecialTimer > 0) SpecialTimer += 1;

    switch (Player.ShipType) {
    case 0:
        if (ShipIsSwooping() || ShipIsDying()) return;
        // Ticks 22 to 60 hold twenty even ticks, so the drain removes exactly 100, the full gauge
        // needed to start.
        if (SpecialTimer > 20 && SpecialTimer % 2 == 0) Player.Energy -= 5;
        if (Player.Energy == 100 && SpecialTimer == 0 && SpecialPressed) {
            StartSpecialAttack();
            PlayBeamSound();
        }
        if (SpecialTimer == 60) {
            PaintEnergyGaugeBlack();
            EndSpecialAttack();
        }
        break;

    case 1:
        // The entry test is the clock alone, as it has always been.
        if (Player.Energy > 24 && Player.StateTimer < 31 && SpecialTimer == 0 && SpecialPressed) {
            StartSpecialAttack();
            SpecialX = Player.X;
            SpecialY = Player.Y;
            // The full-gauge test comes before the 25 is taken off.
            if (Player.Energy == 100) {
                // A full gauge flashes the screen and wipes out every enemy shot.
                Picture1.SetBackColour(PaletteColor(15));
                for (EnemyShotRecord& shot : EnemyShotTable) {
                    // Effect shots and shots already vanishing are skipped, so no shot counts
                    // twice as a kill.
                    if (shot.Active && shot.Kind < ShotKind::FirstEffect && shot.VanishTimer == 0) {
                        shot.VanishTimer = 1;
                        SpecialKills += 1;
                    }
                }
            }
            Player.Energy -= 25;
        }
        // With energy unchanged since the press, only a press at 100 leaves more than 74 after the
        // cost, so this ends only the full-gauge flash.
        if (SpecialTimer == 4 && Player.Energy > 74) {
            Picture1.SetBackColour(PaletteColor(0));
            Picture1.Clear();
        }
        if (SpecialTimer == 24) EndSpecialAttack();
        break;

    case 2:
        if (ShipIsSwooping() || ShipIsDying()) return;
        if (SpecialTimer > 0) {
            Player.Energy -= 1;
            // The sprite uses column 64 for the first five ticks and again below 5 energy,
            // otherwise 128.
            Player.SpriteX = SpecialTimer < 6 || Player.Energy < 5 ? 64 : 128;
        }
        // Energy falls one unit at a time from above 49, so it reaches exactly 0.
        if (Player.Energy == 0 && SpecialTimer > 0) {
            DrawHudValues();
            Player.SpriteX = 128;
            Player.SpriteY = 64;
            EndSpecialAttack();
        }
        if (Player.Energy > 49 && SpecialTimer == 0 && SpecialPressed) {
            StartSpecialAttack();
            Player.SpriteX = 64;
            Player.SpriteY = 128;
            Player.Energy -= 1;
        }
        break;

    case 3:
        if (ShipIsSwooping() || ShipIsDying()) return;
        if (SpecialTimer > 0) {
            int from = 0;
            for (int i = 0; i < 4; ++i) {
                const double r = Random();
                const int heading = static_cast<int>(Int(r * 120)) + 210;
                // Slot 255 is never used by this spray.
                if (!SpawnPlayerShotBelow(from, 255, 0, Player.X, Player.Y - 16, kShotSpeed, heading)) {
                    Player.Energy -= 1;
                    return;
                }
            }
            SpawnEnemyShot(Player.X, Player.Y - 20, 0, 0, ShotKind::Straight);
            Player.Energy -= 2;
        }
        // The drain of 2 can step past zero, from 1 to -1, so the gauge is floored before the
        // attack ends.
        if (Player.Energy < 0 && SpecialTimer > 0) {
            Player.Energy = 0;
            DrawHudValues();
            EndSpecialAttack();
        }
        if (Player.Energy > 9 && SpecialTimer == 0 && SpecialPressed) {
            StartSpecialAttack();
            Player.Energy -= 1;
        }
        break;

    default:
        break;
    }
}

void Game::DrawSpecialEffect() {
    if (SpecialTimer <= 0) return;
    const int T = SpecialTimer;
    const int x = Player.X;
    const int y = Player.Y;
    const uint32_t white = PaletteColor(15);
    switch (Player.ShipType) {
    case 0:
        // At T = 19 the closing ring has radius 2 and the growing one 38. Each shape is followed
        // by CoverHud with its right edge and vertical span.
        if (T < 20) {
            // Charging: one ring closes on the ship while another grows above it.
            FilledCircle(x, y, 40 - 2 * T, white);
            CoverHud(x + 40 - 2 * T, y - 40 + 2 * T, y + 40 - 2 * T);
            FilledCircle(x, y - 40, 2 * T, white);
            CoverHud(x + 2 * T, y - 40 - 2 * T, y - 40 + 2 * T);
        } else {
            const int s = T > 55 ? T - 55 : 0; // the beam narrows in its last frames
            // At T = 58, s is 3, so the circle has radius 10 and the beam reaches 9 pixels each
            // side of x. At T = 59 the radius is 0.
            const int r = 40 - 10 * s;
            FilledCircle(x, y - 40, r, white);
            CoverHud(x + r, y - 40 - r, y - 40 + r);
            const int half = 30 - 7 * s;
            Picture1.FillBox(x - half, 0, x + half, y - 40, white);
            CoverHud(x + half, 0, y - 40);
        }
        break;
    case 1:
        for (int i = 0; i < 12; ++i) {
            // Twelve circles from radius 60 down to 5, their greys shifting as T grows.
            const int k = 10 * (std::abs(24 - T - i) % 24);
            FilledCircle(SpecialX, SpecialY, 60 - 5 * i, Rgb(30 + k, 30 + k, 30 + k));
        }
        CoverHud(SpecialX + 60, SpecialY - 60, SpecialY + 60);
        DrawPlayer();
        break;
    case 2:
        // The rings are tinted yellow above 15 energy and red at 15 or less.
        if (T > 10 && Player.Energy > 0) {
            for (int i = 0; i < 10; ++i) {
                const int k = 20 * (std::abs(T - i) % 10);
                const uint32_t colour = Player.Energy > 15 ? Rgb(50 + k, 50 + k, 50) : Rgb(50 + k, 50, 50);
                FilledCircle(x, y, 40 - 4 * i, colour);
            }
            CoverHud(x + 40, y - 40, y + 40);
            DrawPlayer();
        }
        break;
    default:
        break;
    }
}

void Game::RechargeEnergy() {
    if (!(ExtraFlagsA & ExtraA::MaxEnergy)) return;
    if (!Player.Arrived || Player.StateTimer != 0 || SpecialTimer != 0 || Player.Energy >= 100) return;
    PaintEnergyGaugeBlack();
    // Two units per call, capped: 99 becomes 100.
    Player.Energy = static_cast<int16_t>(Player.Energy + 2 > 100 ? 100 : Player.Energy + 2);
}
