#pragma once
// The vocabulary every boss is written in: shots, sparks, fans, aiming, beams hung from the
// boss, minions, and the boss clock (one frame, a window of frames, every n-th frame).
#include "core/Game.h"
#include "core/Numeric.h"
#include "enemies/ShotKinds.h"

struct BossActions {
    Game& G;
    BossRecord& B;
    int16_t Owner; // beams and aiming: kStageBossId or kExtraBossId
    int D;         // difficulty: 0 easy, 1 normal, 2 hard

    BossActions(Game& game, BossRecord& boss, int owner)
        : G(game), B(boss), Owner(static_cast<int16_t>(owner)), D(game.Difficulty) {}

    // ---- the clock: the boss's Timer
    int T() const { return B.Timer; }
    bool At(int frame) const { return B.Timer == frame; }
    bool Within(int first, int last) const { return B.Timer >= first && B.Timer <= last; }
    bool Every(int n) const { return n != 0 && B.Timer % n == 0; }
    void SetClock(int frame) const { B.Timer = Wrap16(frame); }

    // ---- shots
    void Shot(double x, double y, double heading, double speed, int kind = ShotKind::Straight) const {
        G.SpawnEnemyShot(x, y, heading, speed, kind);
    }
    // A still shot: shown at a gun as it fires, harmless.
    void Spark(double x, double y, int kind = ShotKind::Straight) const {
        G.SpawnEnemyShot(x, y, 0, 0, kind);
    }
    // The real shot, then its spark of the same kind at the same place.
    void ShotAndSpark(double x, double y, double heading, double speed, int kind = ShotKind::Straight) const {
        Shot(x, y, heading, speed, kind);
        Shot(x, y, heading, 0, kind);
    }
    void Fan(double x, double y, int count, float step, double speed, int kind, bool aimed) const {
        G.SpawnShotFan(x, y, count, step, speed, kind, aimed ? 1 : 0);
    }

    // ---- aiming
    int16_t Aim(double x, double y) const { return G.Search_RXY(RoundToInt16(x), RoundToInt16(y)); }
    // From the boss's centre.
    int16_t AimFromCentre() const { return G.Search_R(Owner); }

    // ---- beams that hang from the boss and follow it
    void Beam(int offsetX, int offsetY, int radius, int charge, int duration) const {
        G.SpawnBeam(B.X + offsetX, B.Y + offsetY, Owner, offsetX, offsetY, radius, charge, duration);
    }

    // ---- a minion in the lowest free enemy slot (none while 15 or more enemies live)
    void Minion(int kind, int x, int y, int heading, int speed, int spriteX, int spriteY, int timer,
                int hits) const;

    // Int(n r) for a fresh random r: 0 .. n - 1.
    int RandomBelow(int n) const {
        const double r = G.Random();
        return static_cast<int>(Int(n * r));
    }
};
