// EVIL EYE, the second stage's boss: a 660-frame cycle of rings, orbs, fans and columns. Three
// times a cycle it fades out, drifts unseen towards another way-point and fades in there.
#include <cstdlib>
#include <utility>

#include "bosses/BossActions.h"
#include "bosses/BossTable.h"
#include "enemies/EnemyKinds.h"

namespace boss_routines {

namespace {

// Fades out (the countdown rises from 1), to travel to another way-point.
void Hide(BossActions& a) {
    BossRecord& b = a.B;
    b.Active = false;
    b.Countdown = 1;
    b.VX = 0;
    b.VY = 0;
    a.G.BossMode = 1;
}

void Head(BossRecord& b, const PointRecord& p, double frames) {
    b.VX = RoundToInt16((p.X - b.X) / frames);
    b.VY = RoundToInt16((p.Y - b.Y) / frames);
}

// An orb: a kind-5 minion circling the eye, a quarter turn apart by its timer.
void SpawnEyeOrb(BossActions& a, double x, double y, int k) {
    a.Minion(EnemyKind::Orbiter, RoundToInt16(x), RoundToInt16(y), 0, 0, 128, 0, 10 * k, 200);
}

// Two opposite shots turning 10 degrees a frame.
void TurningPair(BossActions& a) {
    const BossRecord& b = a.B;
    for (int i = 0; i <= 1; ++i) a.Shot(b.X, b.Y - 36, 10 * (a.T() % 36) + 180 * i, 10, ShotKind::Fast);
}

} // namespace

// The four places the eye moves between.
void EvilEyeStart(BossActions& a) {
    a.G.BossPoints = {{{155, 120}, {155, 240}, {80, 380}, {240, 380}}};
}

void EvilEyeEntry(BossActions& a) {
    BossRecord& b = a.B;
    Game& g = a.G;
    if (b.Countdown > 64) {
        // Faded out: pick a new way-point and set off (the last move of a cycle goes home).
        b.Countdown = 64;
        int j = 0;
        do {
            j = a.RandomBelow(4);
        } while (j == g.BossStep);
        g.BossStep = Wrap16(b.Timer < 581 ? j : 0);
        Head(b, g.BossPoints[g.BossStep & 3], 50);
        g.BossMode = 2;
    }
    if (b.Timer == 0 && b.Countdown == 0) {
        b.X = 155;
        b.Y = 120;
        b.VX = 0;
        b.VY = 0;
    }
    if (g.BossMode == 2) {
        if (a.D == 2) a.Shot(b.X, b.Y + 48, a.Aim(b.X, b.Y + 48), 10, ShotKind::Fast);
        b.X = Wrap16(b.X + b.VX);
        b.Y = Wrap16(b.Y + b.VY);
        a.SetClock(b.Timer + 1);
        if (b.Timer == 431 || b.Timer == 531 || b.Timer == 631) {
            // Arrived: fade in, and go on where the fight left off.
            g.BossMode = 0;
            a.SetClock(b.Timer - 50);
            b.VX = 0;
            b.VY = 0;
        }
    }
}

void EvilEyeBehaviour(BossActions& a) {
    BossRecord& b = a.B;
    Game& g = a.G;
    const int d = a.D;
    const int t = a.T();
    if (t <= 40) {
        for (int k = 0; k <= 7; ++k) a.Spark(b.X + 100 * CosDeg(45 * k), b.Y + 100 * SinDeg(45 * k));
        if (a.Every(d == 0 ? 6 : d == 1 ? 3 : 2)) {
            struct Gun {
                int dx, dy, slowest, spread;
            };
            static constexpr Gun kGuns[] = {
                {0, -36, 5, 6}, {-56, 28, 6, 4}, {56, 28, 6, 4}, {-68, 70, 7, 5}, {68, 70, 7, 5}};
            for (int i = 1; i >= 0; --i)
                for (const Gun& gun : kGuns) {
                    const int heading = 15 + a.RandomBelow(136);
                    const int speed = a.RandomBelow(gun.spread) + gun.slowest;
                    a.Shot(b.X + gun.dx, b.Y + gun.dy, heading, speed * i);
                }
        }
        if (a.At(40))
            for (int k = 0; k <= 7; ++k)
                SpawnEyeOrb(a, b.X + 100 * CosDeg(45 * k), b.Y + 100 * SinDeg(45 * k), k);
    } else if (t <= 200) {
        if (a.Every(40))
            for (int i = 1; i >= 0; --i) {
                a.Shot(b.X - 78, b.Y - 4, 0, 6 * i, ShotKind::Homing);
                a.Shot(b.X + 78, b.Y - 4, 0, 6 * i, ShotKind::Homing);
            }
        if (d > 0 && a.Every(20))
            for (int i = 1; i >= 0; --i)
                for (const auto& [dx, dy] : {std::pair{-58, 28}, {58, 28}, {-68, 70}, {68, 70}})
                    a.Shot(b.X + dx, b.Y + dy, 90, 2 * i, ShotKind::Steered);
    } else if (t <= 300) {
        if (a.Every(d == 2 ? 6 : 10))
            a.Fan(b.X, b.Y - 36, 7, d == 0 ? 14 : 7, 8 + 2 * d, ShotKind::Straight, true);
        a.Spark(b.X, b.Y - 36);
    } else if (t <= 330) {
        if (a.At(311)) // the orbs stop circling and dash, one after another
            for (int i = 0; i < 16; ++i)
                if (g.EnemyTable[i].Kind == EnemyKind::Orbiter) g.EnemyTable[i].Timer = Wrap16(80 + i);
        a.Spark(b.X - 4, b.Y + 48);
        a.Spark(b.X + 4, b.Y + 48);
        a.Spark(b.X - 58, b.Y + 28);
        a.Spark(b.X + 58, b.Y + 28);
    } else if (t <= 370) {
        // Four columns of fast shots.
        for (int j = 0; j <= 3; ++j)
            for (int dx : {-4, 4, -58, 58}) a.Shot(b.X + dx, b.Y + 16 + 8 * j, 90, 32, ShotKind::Fast);
        if (a.At(370)) Head(b, g.BossPoints[0], 10);
    } else if (t <= 380) {
        if (a.At(380)) {
            Hide(a);
            g.BossStep = 0;
        }
    } else if (t <= 580) {
        a.Spark(b.X, b.Y - 36);
        TurningPair(a);
        if (d > 0) {
            static constexpr int kSpread[4] = {1, 2, 3, 6};
            for (int k = 0; k <= 3; ++k) {
                if (t != 381 + 20 * k && t != 481 + 20 * k) continue;
                const int n = kSpread[k];
                const int16_t aim = a.Aim(b.X, b.Y - 36);
                for (int j = 0; j <= n; ++j) a.Shot(b.X, b.Y - 36, aim - (10 * n) / 2 + 10 * j, 12);
            }
        }
        if (a.At(480) || a.At(580)) Hide(a);
    } else {
        if (a.At(590)) {
            a.Beam(0, 68, 40, 20, 60);
            if (d == 2)
                for (int i = 0; i <= 1; ++i) a.Beam(80 - 160 * i, 70, 16, 20, 60);
        }
        TurningPair(a);
    }
    a.SetClock((t + 1) % 660);
}

} // namespace boss_routines
