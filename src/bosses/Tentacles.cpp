// TENTACLES, the third stage's boss: it sweeps up through the field, then loops a 1220-frame
// cycle: down from the top spraying, a bobbing sweep, a dive to the bottom that lets chasers
// loose, a climb, a wobble, a hidden spell while chasers rain in, and a crossing under columns of
// fast shots before it shoots off the top.
#include <cstdlib>

#include "bosses/BossActions.h"
#include "bosses/BossTable.h"
#include "enemies/EnemyKinds.h"

namespace boss_routines {

namespace {

// The two mouths under the body: left for even i, right for odd.
int GunX(const BossRecord& b, int i) {
    return b.X + (i % 2 == 0 ? -20 : 20);
}
int GunY(const BossRecord& b) {
    return b.Y + 80;
}

} // namespace

// A chaser: hunts the ship, shoots when close, bursts after 100 frames. RENOIR sends them too.
void SpawnTentacleMinion(BossActions& a, int x, int y) {
    a.Minion(EnemyKind::Chaser, x, y, 0, 0, 160, 64, 0, a.D == 0 ? 15 : 20);
}

void TentaclesEntry(BossActions& a) {
    BossRecord& b = a.B;
    b.Y = Wrap16(b.Y + b.VY); // up through the whole field
    if (b.Countdown == 0) {
        b.X = 155;
        b.Y = -120;
        b.VY = 2;
    }
}

void TentaclesBehaviour(BossActions& a) {
    BossRecord& b = a.B;
    const int d = a.D;
    const int t = a.T();
    // On normal and hard the extra guns of a volley only flash.
    const int guns = 1 + 2 * d;
    if (t <= 120) {
        const int w = std::abs(15 - t % 30);
        for (int i = 0; i <= guns; ++i)
            a.Shot(GunX(b, i), GunY(b), i == 0 ? 90 - 4 * w : 90 + 4 * w, i < 2 ? 12 : 0);
        if (a.At(120)) b.VY = 0;
    } else if (t <= 160) {
        if (a.Every(15)) {
            if (d == 2)
                a.Fan(b.X, b.Y + 34, 72, 5, 14, ShotKind::Straight, true);
            else
                a.Fan(b.X, b.Y + 34, 36, 10, 14, ShotKind::Straight, true);
            a.Spark(b.X, b.Y + 34);
        }
        if (a.At(160)) b.VX = 2;
    } else if (t <= 320) {
        if (t < 300) b.VY = RoundToInt16(8 * SinDeg(10.0 * (t - 160)));
        if (b.X > 220 || b.X < 100) b.VX = Wrap16(-b.VX);
        if (a.Every(d == 0 ? 6 : 3))
            for (int i = 0; i <= guns; ++i) {
                const int16_t aim = a.AimFromCentre();
                const int spread = a.RandomBelow(61);
                a.Shot(GunX(b, i), GunY(b), aim - 30 + spread, i >= 2 ? 0 : d == 0 ? 10 : 12);
            }
        if (a.At(300)) {
            b.VX = Wrap16((155 - b.X) / 18);
            b.VY = Wrap16((0 - b.Y) / 18);
        }
        if (a.At(320)) {
            b.VX = 0;
            b.VY = 0;
        }
    } else if (t <= 360) {
        if (t >= 330) b.VY = Wrap16(b.VY + 1); // falls to the bottom of the field
        if (a.At(360)) b.VY = 0;
    } else if (t <= 640) {
        if (a.Every(d == 0 ? 100 : 50)) {
            const int p = (t / 50) % 2; // left and right in turn
            SpawnTentacleMinion(a, b.X - 48 + 96 * p, b.Y - 64);
        }
        if (a.At(640)) b.VY = -3;
    } else if (t <= 800) {
        b.VX = RoundToInt16(8 * SinDeg(10.0 * (t - 640)));
        if (t > 700) {
            if (a.Every(4))
                for (int i = 0; i <= 3; ++i) {
                    const int heading = 60 + a.RandomBelow(61);
                    a.Shot(GunX(b, i), GunY(b), heading, i < 2 ? 12 : 0);
                }
            if (a.Every(20)) {
                // Slow shots from the four tentacle tips (homing on hard).
                const int speed = 2 + d;
                const int kind = d == 2 ? ShotKind::Homing : ShotKind::Steered;
                for (int i = 0; i <= guns; ++i) {
                    const int p = i % 2;
                    const int s = i < 2 ? speed : 0;
                    a.Shot(b.X - 66 + 132 * p, b.Y + 96, 90, s, kind);
                    a.Shot(b.X - 92 + 184 * p, b.Y + 70, 90, s, kind);
                }
            }
        }
        if (a.At(800)) {
            b.VX = RoundToInt16((155 - b.X) / 10.0);
            b.VY = RoundToInt16((40 - b.Y) / 10.0);
        }
    } else if (t <= 810) {
        if (a.At(810)) {
            b.VX = 0;
            b.VY = 0;
        }
    } else if (t <= 820) {
        if (a.At(820)) b.VX = 1;
    } else if (t <= 880) {
        b.VY = RoundToInt16(2 * ((t - 820) / 5) * SinDeg(5.0 * (t - 820))); // a growing wobble
        if (a.Every(10))
            for (int i = 0; i <= 1; ++i) {
                a.Fan(b.X - 20 + 40 * i, b.Y + 80, d == 0 ? 2 : 4, 8, 12, ShotKind::Straight, true);
                a.Spark(b.X - 20 + 40 * i, b.Y + 80);
            }
        if (a.At(880)) {
            // Out of sight above the top left.
            b.X = 60;
            b.Y = -120;
            b.VX = 0;
            b.VY = 0;
        }
    } else if (t <= 960) {
        if (a.Every(5)) SpawnTentacleMinion(a, 20 + a.RandomBelow(281), 0);
    } else if (t <= 1064) {
        // nothing: the chasers have the field
    } else if (t <= 1100) {
        for (int i = 0; i <= 1; ++i) a.Spark(b.X - 20 + 40 * i, b.Y + 80);
        b.VY = RoundToInt16(8 * SinDeg(5.0 * (t - 1065)));
        if (a.At(1100)) {
            b.VY = 0;
            b.VX = 2;
        }
    } else if (t <= 1180) {
        if (d == 2 && a.Every(10))
            for (int i = 0; i <= 1; ++i) {
                if (a.Every(20))
                    a.Beam(-92 + 184 * i, 70, 10, 4, 9);
                else
                    a.Beam(-66 + 132 * i, 96, 10, 4, 9);
            }
        for (int i = 0; i <= 7; ++i)
            a.Shot(b.X - 20 + 40 * (i % 2), b.Y + 64 + 8 * (i / 2), 90, 32, ShotKind::Fast);
        for (int i = 0; i <= 1; ++i) a.Shot(b.X - 20 + 40 * i, b.Y + 80, 90, 32, ShotKind::Fast);
        if (a.At(1180)) {
            b.VX = 0;
            for (int i = 0; i <= 1; ++i) {
                a.Beam(-66 + 132 * i, 96, 8, 8, 16);
                a.Beam(-92 + 184 * i, 70, 8, 8, 16);
            }
        }
    } else if (t <= 1200) {
        b.VY = Wrap16(b.VY - 1); // shoots up and out of the top
        if (a.At(1200)) {
            b.VY = 0;
            b.X = 155;
            b.Y = -120;
        }
    }
    if (t + 1 >= 1220) {
        a.SetClock(0);
        b.VY = 2;
    } else {
        a.SetClock(t + 1);
    }
}

} // namespace boss_routines
