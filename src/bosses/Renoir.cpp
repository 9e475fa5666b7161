// RENOIR, the fifth stage's boss, in three phases. Phase 1 (clock 0..359) stands in the middle
// and fires fans, crosses and a V of thirty; below two thirds of its energy (or after 3000
// frames) it tears apart and comes back above the field for phase 2 (360..1050: beams at the
// ship, a descent, turning pairs, time bombs); below a third (or after 4100 frames) it shears
// apart into phase 3 (1051..1999: mines, a wide beam, swinging fans, chasers, three turning
// pairs), which starts over until the end.
#include "bosses/BossActions.h"
#include "bosses/BossTable.h"
#include "enemies/EnemyKinds.h"

namespace boss_routines {

namespace {

constexpr int kPhase2 = 360;
constexpr int kPhase3 = 1051;

// Out, to come back in with the picture effect of the phase the clock now names.
void ReEnter(BossActions& a, int clock) {
    a.SetClock(clock);
    a.B.Active = false;
    a.B.Countdown = 64;
}

// Ten slow steered shots from all over the body (not on easy). The second point on the left is
// 14 pixels right of the first, not a mirror of the right side.
void VolleyV(BossActions& a) {
    if (a.D == 0) return;
    const BossRecord& b = a.B;
    for (int i = 0; i <= 1; ++i) {
        const int points[5][3] = {{b.X - 16 + 32 * i, b.Y - 64, 150 - 90 * i},
                                  {b.X - 70 + 14 * i, b.Y - 48, 135 - 45 * i},
                                  {b.X - 80 + 160 * i, b.Y - 34, 135 - 90 * i},
                                  {b.X - 40 + 80 * i, b.Y + 80, 135 - 90 * i},
                                  {b.X - 48 + 96 * i, b.Y + 76, 135 - 90 * i}};
        static constexpr int kSpeeds[5] = {8, 9, 10, 8, 8};
        for (int k = 0; k < 5; ++k)
            a.Shot(points[k][0], points[k][1], points[k][2], kSpeeds[k], ShotKind::Steered);
        for (const auto& p : points) a.Spark(p[0], p[1]);
    }
}

// A beam from the top of the field at the ship's x, not hung from the boss.
void BeamAtShip(BossActions& a, int radius, int charge, int duration) {
    a.G.SpawnBeam(a.G.Player.X, 0, -1, 0, 0, radius, charge, duration);
}

// A cross of four fast shots falling together from under the mouth.
void Cross(BossActions& a, double heading) {
    const BossRecord& b = a.B;
    for (int i = 0; i <= 3; ++i)
        a.Shot(b.X + 8 * CosDeg(90 * i), b.Y + 110 + 8 * SinDeg(90 * i), heading, 16, ShotKind::Fast);
}

void Phase1(BossActions& a) {
    BossRecord& b = a.B;
    Game& g = a.G;
    const int t = a.T();
    if (a.At(0)) a.Beam(0, 110, 16, 20, 80);
    if (t <= 80) {
        if (t <= 70 && a.Every(5)) {
            // Fans of seven from the two guns in turn.
            const int x = a.Every(10) ? b.X + 32 : b.X - 32, y = b.Y + 74;
            for (int i = 0; i <= 6; ++i) {
                a.Spark(x, y);
                a.Shot(x, y, a.Aim(x, y) - 60 + 20 * i, 6);
            }
        }
    } else if (t <= 180) {
        if (a.Every(5)) {
            a.Spark(b.X, b.Y + 110);
            for (int k = 0; k < 4; ++k) {
                const int heading = 180 - a.RandomBelow(181);
                const int speed = a.RandomBelow(5) + 4;
                a.Shot(b.X, b.Y + 110, heading, speed);
            }
        }
        if (a.At(120))
            for (int i = 0; i <= 5; ++i) {
                static constexpr int kHeadings[6] = {105, 135, 165, 15, 45, 75};
                const int x = i <= 2 ? b.X - 48 : b.X + 48, y = b.Y + 76;
                a.Spark(x, y);
                a.Shot(x, y, kHeadings[i], 6, ShotKind::Homing);
            }
    } else if (t <= 250 || (t >= 280 && t <= 340)) {
        if (t % 30 == 0 || t % 30 == 4) {
            a.Spark(b.X, b.Y + 110);
            Cross(a, 90);
        } else if (a.Every(10)) {
            // A V of thirty from 15 to 165 degrees, the outer shots slower.
            for (int i = 0; i <= 29; ++i) {
                const int k = i % 15;
                a.Shot(b.X, b.Y, i < 15 ? 90 - 5 * (k + 1) : 90 + 5 * (k + 1), 18 - k);
            }
        }
    } else if (a.At(270) || a.At(350)) {
        VolleyV(a);
    }
    a.SetClock((t + 1) % 360);
    if (b.Energy < 2 * (g.BossMaxEnergy / 3) || g.FrameCounter > 3000) ReEnter(a, kPhase2);
}

void Phase2(BossActions& a) {
    BossRecord& b = a.B;
    Game& g = a.G;
    const int d = a.D;
    const int t = a.T();
    if (t <= 549) {
        if (a.At(400) || a.At(450) || a.At(500)) BeamAtShip(a, 15 + 5 * d, 10, 120 - 30 * (t / 50 - 8));
    } else if (t <= 610) {
        b.VY = a.At(610) ? 0 : 4; // down 240 pixels
    } else if (t <= 650) {
        if (t % 2 == 0)
            for (int i = 0; i <= 2; ++i) {
                const int16_t aim = a.Aim(b.X - 8 + 16 * i, b.Y + 110);
                a.Shot(b.X + 8 - 8 * i, b.Y + 110, aim - 8 + 8 * i, 16);
                a.Spark(b.X, b.Y + 110);
            }
        if (a.At(650)) b.VY = Wrap16((240 - b.Y) / 20);
    } else if (t <= 670) {
        if (a.At(670)) {
            b.VY = 0;
            VolleyV(a);
        }
    } else if (t <= 800) {
        for (int i = 0; i <= 1; ++i) a.Shot(b.X, b.Y, 8 * (t % 45) + 180 * i, 16); // a turning pair
    } else if (t <= 920) {
        const int u = (t - 800) % 60;
        b.VX = RoundToInt16(4 * CosDeg(6.0 * u));
        b.VY = -1;
        const int speed = d == 0 ? 12 : 16;
        const int16_t aim = a.Aim(b.X, b.Y + 110);
        auto fan = [&](int count, int first, int step, int s) {
            for (int i = 0; i < count; ++i) a.Shot(b.X, b.Y + 110, aim + first + step * i, s);
        };
        if (u == 0 || u == 10)
            fan(4, -15, 10, speed);
        else if (u == 20)
            fan(3, -15, 15, speed);
        else if (u == 30 || u == 40)
            fan(7, -30, 10, speed);
        else if (u == 50 && d > 0)
            fan(10, -36, 8, 8);
        if (a.Every(10)) a.Spark(b.X, b.Y + 110);
        if (a.At(920)) {
            b.VX = 0;
            b.VY = 0;
            b.X = 155;
        }
    } else if (t <= 1000) {
        const int heading = 165 - a.RandomBelow(151);
        const int speed = a.RandomBelow(5) + 5;
        a.Shot(b.X, b.Y, heading, speed);
        if (a.At(950) || a.At(1000))
            for (int i = 0; i <= 2; ++i) // time bombs; the middle one lower
                g.SpawnEnemy(b.X - 80 + 80 * i, b.Y + (i == 1 ? 120 : 64), 10, EnemyKind::TimeBombShort);
    }
    a.SetClock(t + 1 == 1051 ? 611 : t + 1);
    if (b.Energy < g.BossMaxEnergy / 3 || g.FrameCounter > 4100) ReEnter(a, kPhase3);
}

// 1341..1480: swinging across the middle (cross fire at the ship, not on easy).
void SwingingFans(BossActions& a) {
    BossRecord& b = a.B;
    if (a.D > 0 && a.Every(40)) Cross(a, a.Aim(b.X, b.Y + 110));
    if (a.Every(10)) {
        // Two fans of fifteen from the shoulders, then the swing turns if it would leave 120..190.
        for (int i = 0; i <= 29; ++i) {
            const int x = i <= 14 ? b.X + 32 : b.X - 32, y = b.Y + 32;
            a.Shot(x, y, 20 + 10 * (i % 15), 10);
            a.Spark(x, y);
        }
        if (b.X + b.VX < 120 || b.X + b.VX > 190) b.VX = Wrap16(-b.VX);
    }
    if (a.At(1480)) {
        b.VX = Wrap16((155 - b.X) / 10);
        b.VY = Wrap16((180 - b.Y) / 10);
    }
}

// 1501..1660: swaying (and climbing from 1551) under aimed fans from the mouth.
void SwayingFans(BossActions& a) {
    BossRecord& b = a.B;
    const int t = a.T();
    b.VX = RoundToInt16(4 * CosDeg(6.0 * ((t - 1500) % 60)));
    if (t >= 1551) b.VY = -1;
    if (a.Every(40)) {
        const int16_t aim = a.Aim(b.X, b.Y + 110);
        for (int i = 0; i <= 6; ++i) {
            a.Shot(b.X, b.Y + 110, aim - 30 + 10 * i, 14);
            a.Spark(b.X, b.Y + 110);
        }
        // Slow steered shots from the wing tips.
        for (int i = 0; i <= 3; ++i) {
            const int x = i <= 1 ? b.X - 80 : b.X + 80;
            const int y = i == 1 || i == 2 ? b.Y - 48 : b.Y - 36;
            a.Shot(x, y, i <= 1 ? 150 : 60, 4, ShotKind::Steered);
            a.Spark(x, y);
        }
    } else if (a.Every(10)) {
        const int16_t aim = a.Aim(b.X, b.Y + 110);
        for (int i = 0; i <= 5; ++i) {
            a.Shot(b.X, b.Y + 110, aim - 25 + 10 * i, 14);
            a.Spark(b.X, b.Y + 110);
        }
    }
    if (a.At(1660)) {
        b.VX = Wrap16((155 - b.X) / 10);
        b.VY = 0;
    }
}

void Phase3(BossActions& a) {
    BossRecord& b = a.B;
    Game& g = a.G;
    const int d = a.D;
    const int t = a.T();
    if (t <= 1300) {
        if (a.At(1100))
            for (int i = 0; i <= 4; ++i) g.SpawnEnemy(20 + 64 * i, -10, 10, EnemyKind::Mine);
        if (a.At(1200)) BeamAtShip(a, d == 0 ? 40 : 60, 15, 100);
    } else if (t <= 1340) {
        b.VY = 7;
        if (a.At(1340)) {
            b.VY = 0;
            b.VX = -4;
        }
    } else if (t <= 1480) {
        SwingingFans(a);
    } else if (t <= 1500) {
        if (a.At(1490)) {
            b.VX = 0;
            b.VY = 0;
        }
        if (a.At(1500) && d > 0) {
            for (int i = 0; i <= 1; ++i) SpawnTentacleMinion(a, b.X - 74 + 148 * i, b.Y - 40);
            SpawnTentacleMinion(a, b.X, b.Y + 110);
        }
    } else if (t <= 1660) {
        SwayingFans(a);
    } else if (t <= 1670) {
        if (a.At(1670)) {
            b.VX = 0;
            a.Beam(0, 110, 20, 20, 120);
        }
    } else if (t <= 1800) {
        if (t >= 1701) b.VY = 1;
        // Aimed pairs (threes every 20th frame) from the shoulders.
        const int count = a.Every(20) ? 3 : a.Every(10) ? 2 : 0;
        for (int i = 0; i < 2 * count; ++i) {
            const int x = i < count ? b.X + 32 : b.X - 32, y = b.Y + 32;
            const int16_t aim = a.Aim(x, y);
            a.Shot(x, y, count == 3 ? aim - 10 + 10 * (i % 3) : aim - 5 + 10 * (i % 2), 16);
            a.Spark(x, y);
        }
        if (a.At(1800)) b.VY = 0;
    } else {
        // Three turning pairs: +6, +10 and -4 degrees a frame.
        for (int i = 0; i <= 1; ++i) {
            a.Shot(b.X, b.Y, 6 * (t % 60) + 180 * i, 16);
            a.Shot(b.X, b.Y, 10 * (t % 36) + 180 * i, 16);
            a.Shot(b.X, b.Y, -4 * (t % 90) - 180 * i, 16);
        }
    }
    if (t + 1 >= 2000)
        ReEnter(a, kPhase3); // round again, sheared in once more
    else
        a.SetClock(t + 1);
}

} // namespace

void RenoirEntry(BossActions& a) {
    BossRecord& b = a.B;
    const int t = b.Timer;
    if (t == 0) { // materialises in place
        b.X = 155;
        b.Y = 128;
        b.VX = 0;
        b.VY = 0;
        return;
    }
    if ((t == kPhase2 || t == kPhase3) && b.Countdown == 0) {
        // Back above the top of the field.
        b.X = 155;
        b.Y = -130;
        b.VX = 0;
        b.VY = 0;
        if (t == kPhase2) a.G.PlayWarnSound();
    }
}

void RenoirBehaviour(BossActions& a) {
    const int t = a.T();
    if (t < kPhase2)
        Phase1(a);
    else if (t < kPhase3)
        Phase2(a);
    else
        Phase3(a);
}

} // namespace boss_routines
