// The emergency pods: the escape pod of each of the first four stage bosses, come back to fight
// (MITCHAM KAI, MK2, 3 and 4). Each comes down from above, then loops its own programme.
#include <cstdlib>

#include "bosses/BossActions.h"
#include "bosses/BossTable.h"

namespace boss_routines {

void MitchamKaiBehaviour(BossActions& a) {
    BossRecord& b = a.B;
    const int d = a.D;
    const int t = a.T();
    if (t <= 100) {
        // Climbs 5 pixels in every 10 frames, shooting at the ship.
        if (a.Every(10)) {
            a.Shot(b.X - 10, b.Y + 20, a.AimFromCentre(), 10 + 2 * d);
            a.Shot(b.X + 10, b.Y + 20, a.AimFromCentre(), 10 + 2 * d);
            b.VY = -1;
        }
        if (t % 10 >= 5) {
            a.Spark(b.X - 10, b.Y + 20);
            a.Spark(b.X + 10, b.Y + 20);
            b.VY = 0;
        }
        if (a.At(100)) {
            b.VX = 5;
            b.VY = 0;
        }
    } else if (t <= 200) {
        if (b.X > 300 || b.X < 20) b.VX = Wrap16(-b.VX); // already past the edge: it overshoots a little
        if (a.Every(6 - d)) {
            const int spread = a.RandomBelow(61);
            a.Shot(b.X, b.Y + 20, a.AimFromCentre() - 30 + spread, 6);
            a.Spark(b.X, b.Y + 20);
        }
        if (a.At(200)) {
            b.VX = Wrap16((155 - b.X) / 10);
            b.VY = Wrap16((140 - b.Y) / 10);
        }
    } else {
        if (a.At(211)) {
            b.VX = 0;
            b.VY = 0;
        }
        if (a.Every(10)) {
            // Volleys of 2, 3 and 5, widening, then a rest.
            const int speed = 10 + 2 * d;
            switch ((t % 40) / 10) {
            case 0:
                for (int i = 0; i <= 1; ++i) {
                    const int x = b.X - 10 + 20 * i, y = b.Y + 20;
                    a.Shot(x, y, a.AimFromCentre(), 0);
                    a.Shot(x, y, a.AimFromCentre(), speed);
                }
                break;
            case 1:
                for (int i = 0; i <= 2; ++i) {
                    const int x = b.X - 10 + 10 * i, y = b.Y + 20;
                    a.Spark(x, y);
                    a.Shot(x, y, a.AimFromCentre() - 30 + 30 * i, speed);
                }
                break;
            case 2:
                for (int i = 0; i <= 4; ++i) {
                    const int x = b.X - 10 + 5 * i, y = b.Y + 20;
                    a.Spark(x, y);
                    a.Shot(x, y, a.AimFromCentre() - 60 + 30 * i, speed);
                }
                break;
            default:
                break;
            }
        }
    }
    a.SetClock((t + 1) % 350);
}

namespace {

// MITCHAM MK2's two kind-3 shots from its wings, each with an aimed spark.
void Mk2WingShots(BossActions& a) {
    const BossRecord& b = a.B;
    for (int i = 0; i <= 1; ++i) {
        a.Shot(b.X - 40 + 80 * i, b.Y + 16, a.AimFromCentre(), 8, ShotKind::Steered);
        a.Shot(b.X - 40 + 80 * i, b.Y + 16, a.AimFromCentre(), 0);
    }
}

} // namespace

void MitchamMk2Behaviour(BossActions& a) {
    BossRecord& b = a.B;
    const int d = a.D;
    const int t = a.T();
    if (t <= 60) {
        // Two streams opening out while it climbs 60 pixels.
        if (t % 2 == 0) {
            a.Shot(b.X - 8, b.Y + 30, 90 + t, 12);
            a.Shot(b.X + 8, b.Y + 30, 90 - t, 12);
            b.VY = -1;
        }
        a.Shot(b.X - 8, b.Y + 30, a.AimFromCentre(), 0);
        a.Shot(b.X + 8, b.Y + 30, a.AimFromCentre(), 0);
        if (a.At(60)) b.VY = 0;
    } else if (d > 0 && t <= 120) {
        if (a.Every(20)) Mk2WingShots(a);
        if (a.At(120)) {
            b.VX = Wrap16((155 - b.X) / 40);
            b.VY = Wrap16((20 - b.Y) / 40);
        }
    } else if (t <= 250) {
        if (d > 0 && a.Every(40)) Mk2WingShots(a);
        if (t < 151 && a.Every(15)) {
            for (int i = 0; i <= 4; ++i) {
                const int x = b.X - 16 + 8 * i, y = b.Y + 16;
                a.Shot(x, y, a.AimFromCentre() - 30 + 15 * i, 10);
                a.Spark(x, y);
            }
        } else if (a.Every(5)) {
            const int spread = a.RandomBelow(91);
            a.Shot(b.X, b.Y + 16, a.AimFromCentre() - 45 + spread, 8);
            a.Spark(b.X, b.Y + 16);
        }
        if (a.At(160)) {
            b.VX = 0;
            b.VY = 0;
        }
        if (a.At(250)) {
            b.VX = Wrap16((155 - b.X) / 20);
            b.VY = Wrap16((190 - b.Y) / 20);
        }
    } else if (t >= 270) {
        if (a.Every(4)) {
            for (int i = 0; i <= 1; ++i) {
                const int x = b.X - 8 + 16 * i, y = b.Y + 16;
                a.Shot(x, y, a.AimFromCentre(), 12);
                a.Spark(x, y);
            }
            b.VY = -1;
        }
    }
    a.SetClock(t + 1);
    if (a.At(310)) {
        b.VY = 0;
        a.SetClock(61);
    }
}

namespace {

// MITCHAM 3's slow kind-3 shots from the tips of its upper arms.
void Mk3ArmShots(BossActions& a, int arms) {
    const BossRecord& b = a.B;
    for (int i = 0; i < arms; ++i) {
        const int m = 78 + 18 * (i % 2);
        const int f = i <= 1 ? 1 : -1;
        const int x = b.X + m * f, y = b.Y - 72 + 16 * (i % 2);
        a.Shot(x, y, i < 2 ? 60 : 150, 4, ShotKind::Steered);
        a.Spark(x, y);
    }
}

} // namespace

void Mitcham3Behaviour(BossActions& a) {
    BossRecord& b = a.B;
    const int d = a.D;
    const int t = a.T();
    if (t <= 40) {
        // Four guns, their shots slowing from 12 to 4.
        for (int i = 0; i <= 3; ++i) {
            const int m = 1 + i % 2;
            const int f = i <= 1 ? -1 : 1;
            const int x = b.X + 44 * m * f, y = b.Y + 66 - 18 * (i % 2);
            a.Shot(x, y, 90 - 15 * m * f, 12 - t / 5);
            a.Spark(x, y);
        }
        if (a.At(40)) b.VX = -3;
    } else if (t <= 90) {
        if (a.Every(5))
            for (int i = 0; i <= 1; ++i) a.ShotAndSpark(b.X - 24 + 48 * i, b.Y + 32, 90, 12);
        if (a.At(90)) b.VX = 0;
    } else if (t <= 380) {
        if (a.Every(20)) Mk3ArmShots(a, d == 0 ? 2 : 4);
        if (d == 2 && t % 2 == 0 && t < 240)
            for (int i = 0; i <= 1; ++i) a.Shot(b.X + 44, b.Y + 66, a.Aim(b.X + 24, b.Y + 32), 12 - 12 * i);
        if (t > 240) {
            if (t <= 280) {
                b.VX = RoundToInt16(4 * (1 - CosDeg(4.5 * (t - 240))));
                b.VY = 3;
            } else if (t <= 320) {
                b.VX = 0;
                b.VY = -4;
            } else if (t <= 350) {
                b.VX = -2;
                b.VY = 0;
            } else {
                b.VX = 2;
                b.VY = 2;
            }
            if (a.Every(10)) // a ring of 24, each shot starting 16 pixels out
                for (int i = 0; i <= 23; ++i)
                    a.Shot(b.X + 16 * CosDeg(15 * i), b.Y + 16 * SinDeg(15 * i), 15 * i, 10);
        }
        if (a.At(380)) b.VY = 0;
    } else if (t <= 520) {
        // An ellipse every 45 frames.
        b.VX = RoundToInt16(8 * CosDeg(8 * (t % 45)));
        b.VY = RoundToInt16(4 * SinDeg(8 * (t % 45)));
        if (d > 0 && a.Every(40)) Mk3ArmShots(a, 4);
        if (t < 400)
            a.Shot(b.X, b.Y + 32, 90, 0); // a spark, but heading down
        else
            for (int i = 0; i <= 2; ++i) a.Shot(b.X, b.Y + 32, 120 - 30 * i, 16, ShotKind::Fast);
        if (a.At(520)) {
            b.VX = Wrap16((155 - b.X) / 40);
            b.VY = Wrap16((100 - b.Y) / 40);
        }
    }
    if (t == 0) b.VY = 0;
    a.SetClock(t + 1);
    if (a.At(560)) {
        a.SetClock(41);
        b.VX = -3;
        b.VY = 0;
    }
}

namespace {

// 0..10: up a little, then a beam straight down.
void Mk4OpeningBeam(BossActions& a) {
    BossRecord& b = a.B;
    b.VY = -1;
    if (a.At(10)) {
        b.VY = 0;
        a.Beam(0, 80, 30, 20, 100);
    }
}

// 11..70: slow kind-3 shots at the ship from four guns on its arms.
void Mk4ArmShots(BossActions& a) {
    const BossRecord& b = a.B;
    if (a.Every(a.D == 0 ? 40 : 20)) {
        static constexpr int kGuns[4][2] = {{-96, -20}, {-112, -80}, {112, -80}, {96, -20}};
        for (const auto& gun : kGuns) {
            a.Shot(b.X + gun[0], b.Y + gun[1], a.AimFromCentre(), 3, ShotKind::Steered);
            a.Spark(b.X + gun[0], b.Y + gun[1]);
        }
    }
}

// 71..170: each of the four lower guns fires two aimed shots, a fast and a slow.
void Mk4AimedPairs(BossActions& a) {
    const BossRecord& b = a.B;
    if (a.Every(10)) {
        a.Spark(b.X - 56, b.Y + 84);
        a.Spark(b.X + 56, b.Y + 84);
        for (int i = 0; i <= 3; ++i) {
            const int s = i <= 1 ? -1 : 1;
            const int px = b.X + 58 * s, qx = b.X + 54 * s, y = b.Y + 84;
            a.Shot(px, y, a.Aim(px, y), a.D == 0 ? 10 : 12);
            a.Shot(qx, y, a.Aim(qx, y), 8);
        }
    }
}

// 171..260: aimed fans of 1, 3, 5, 5, 2, 7, 7, 3 and 5 shots.
void Mk4AimedFans(BossActions& a) {
    const BossRecord& b = a.B;
    if (a.Every(10)) {
        static constexpr int kSpread[9] = {0, 2, 4, 1, 6, 2, 4, 1, 6};
        const int n = kSpread[(a.T() - 170) / 15];
        a.Spark(b.X, b.Y + 80);
        const int16_t aim = a.Aim(b.X, b.Y + 80);
        for (int i = 0; i <= n; ++i) a.Shot(b.X, b.Y + 80, aim - (15 * n) / 2 + 15 * i, a.D == 0 ? 12 : 16);
    }
}

// 261..280: a drop of 45 pixels, then the gun flashes as it climbs back 15.
void Mk4Drop(BossActions& a) {
    BossRecord& b = a.B;
    const int t = a.T();
    if (t <= 270) {
        b.VY += 1;
        if (a.At(270)) b.VY = 0;
    } else {
        a.Spark(b.X, b.Y + 80);
        if (t >= 275) b.VY -= 1;
        if (a.At(280)) b.VY = 0;
    }
}

// 281..370: a stream straight down under rings of 24 at the ship, then aimed pairs.
void Mk4RingsAndStream(BossActions& a) {
    const BossRecord& b = a.B;
    const int d = a.D;
    const int t = a.T();
    a.Shot(b.X, b.Y + 80, 90, 12, ShotKind::Fast);
    if (a.Every(10)) {
        const int speed = d == 0 ? 10 : 12;
        if (t < 321) {
            for (int i = 0; i <= 23; ++i) a.Shot(b.X, b.Y, a.AimFromCentre() + 15 * i, speed);
        } else if (t <= 360) {
            for (int i = 0; i <= 1; ++i) a.Shot(b.X, b.Y, a.AimFromCentre() - 15 + 30 * i, speed);
        } else if (t == 370) { // once, on the way into the second loop
            for (int i = 0; i <= 2; ++i) a.Shot(b.X, b.Y, a.AimFromCentre() - 15 + 15 * i, d == 0 ? 12 : 16);
        }
    }
}

// 381..460 (loop B): a random spray while it sinks, aimed pairs.
void Mk4Spray(BossActions& a) {
    BossRecord& b = a.B;
    if (a.Every(4))
        for (int k = 0; k < 10; ++k) {
            const int heading = a.RandomBelow(91) + 45;
            const int speed = a.RandomBelow(5) + (a.D == 0 ? 8 : 12);
            a.Shot(b.X, b.Y, heading, speed);
        }
    if (a.Every(10)) {
        for (int i = 0; i <= 1; ++i) a.Shot(b.X, b.Y, a.AimFromCentre() - 15 + 30 * i, 12);
        b.VY = 1;
    }
}

// 461..539 (loop B): the stream straight down and aimed fans of seven while it climbs.
void Mk4StreamAndFans(BossActions& a) {
    BossRecord& b = a.B;
    a.Shot(b.X, b.Y + 80, 90, 12, ShotKind::Fast);
    if (a.Every(10)) {
        for (int i = 0; i <= 6; ++i) a.Shot(b.X, b.Y, a.AimFromCentre() - 45 + 15 * i, 12);
        b.VY = -1;
    }
}

// Loop A while above 30 percent of its energy, loop B after.
void Mk4AdvanceClock(BossActions& a, int t) {
    BossRecord& b = a.B;
    const int threshold = (a.G.BossMaxEnergy / 10) * 3;
    a.SetClock(t + 1);
    if (b.Energy > threshold && a.At(370))
        a.SetClock(0);
    else if (a.At(540))
        a.SetClock(380);
    if (a.T() < 370 && b.Energy <= threshold) {
        a.SetClock(370);
        b.VY = RoundToInt16((100 - b.Y) / 10.0);
    }
}

} // namespace

void Mitcham4Behaviour(BossActions& a) {
    const int t = a.T();
    if (t <= 10) {
        Mk4OpeningBeam(a);
    } else if (t <= 70) {
        Mk4ArmShots(a);
    } else if (t <= 170) {
        Mk4AimedPairs(a);
    } else if (t <= 260) {
        Mk4AimedFans(a);
    } else if (t <= 280) {
        Mk4Drop(a);
    } else if (t <= 370) {
        Mk4RingsAndStream(a);
    } else if (t <= 380) {
        if (a.At(380)) a.B.VY = 0;
    } else if (t <= 460) {
        Mk4Spray(a);
    } else {
        Mk4StreamAndFans(a);
    }
    Mk4AdvanceClock(a, t);
}

} // namespace boss_routines
