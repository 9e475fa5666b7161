// R S F, the last stage's boss: a small core guarded by four escort pods (enemy slots 0..3,
// kinds 31..34). Each lost pod moves the fight on a phase: the core withdraws, packs the
// survivors into the lowest slots and sets their clocks to its own, so pods and core run the
// same programme. A hundred frames after the last pod it blows itself up; the battleship follows.
#include <cmath>

#include "bosses/BossActions.h"
#include "bosses/BossTable.h"
#include "enemies/EnemyKinds.h"

namespace boss_routines {

namespace {

constexpr int kPods = 4;

int16_t PodHits(int power) {
    return power > 1 ? RoundToInt16(150 * (1 + 0.25 * (power - 1))) : 150;
}

void SpawnEscortPods(Game& g) {
    static constexpr int16_t kX[kPods] = {100, 220, 40, 280};
    for (int i = 0; i < kPods; ++i) {
        EnemyRecord& e = g.EnemyTable[i];
        // Whatever the slot held is overwritten; only a free slot adds to the count, so the
        // count stays the number of live enemies (the core reads it as its pods).
        if (!e.Active) g.EnemyCount += 1;
        e.Kind = static_cast<int16_t>(EnemyKind::EscortPodA + i);
        e.X = kX[i];
        e.Y = -40;
        e.Heading = 0;
        e.Speed = 0;
        e.Width = 48;
        e.Height = 64;
        e.SpriteX = 192;
        e.SpriteY = 192;
        e.DeathTimer = 0;
        e.Timer = 0;
        e.Hits = PodHits(g.Player.PowerLevel);
        e.Active = true;
        e.Points = Game::ChildEnemyPoints(e.Kind);
    }
}

// The survivors slide down into the lowest slots, in their old order; the slots above the
// `survivors` are freed.
void CompactPods(Game& g, int survivors) {
    auto& table = g.EnemyTable;
    int shifts = 0;
    for (int slot = 0; slot <= 2 && shifts < 4;) {
        if (table[slot].Active) {
            ++slot;
            continue;
        }
        for (int j = slot; j <= 2; ++j) table[j] = table[j + 1];
        ++shifts;
    }
    for (int slot = survivors; slot < kPods; ++slot) table[slot].Active = false;
}

void SetPodClocks(Game& g, int clock) {
    for (int i = 0; i < kPods; ++i) g.EnemyTable[i].Timer = Wrap16(clock);
}

// Towards (x, y) in `frames` frames, by integer steps.
void Head(BossRecord& b, int x, int y, int frames) {
    b.VX = Wrap16((x - b.X) / frames);
    b.VY = Wrap16((y - b.Y) / frames);
}

void Place(BossRecord& b, int x, int y) {
    b.X = Wrap16(x);
    b.Y = Wrap16(y);
}

void Stop(BossRecord& b) {
    b.VX = 0;
    b.VY = 0;
}

// The core's gun.
int GunY(const BossRecord& b) {
    return b.Y + 24;
}

void FanFromGun(BossActions& a, int count, float step, bool aimed, int speed = 12) {
    a.Fan(a.B.X, GunY(a.B), count, step, speed, ShotKind::Straight, aimed);
    a.Spark(a.B.X, GunY(a.B));
}

void Phase1(BossActions& a) {
    BossRecord& b = a.B;
    Game& g = a.G;
    const int t = a.T();
    if (t <= 60) {
        b.VY = 6;
        if (a.At(60)) {
            a.Beam(0, 32, 24, 10, 40);
            b.VY = 0;
        }
    } else if (t <= 70) {
        if (a.At(70)) b.VY = -4;
    } else if (t <= 100) {
        b.VY = a.At(100) ? 0 : -1;
    } else if (t <= 180) {
        if (t % 2 == 0) FanFromGun(a, 2, 30, false);
        if (a.At(180)) b.VY = -6;
    } else if (t <= 430) {
        if (a.At(200)) b.VY = 0; // waits above the field while the pods attack
    } else if (t <= 450) {
        b.VY = 8;
        if (a.At(450)) {
            b.VY = 0;
            a.Beam(0, 48, 48, 20, 80);
        }
    } else if (t <= 530) {
        if (a.At(470)) b.VY = -1;
        if (a.At(530)) Head(b, 160, 120, 20);
    } else if (t <= 550) {
        if (a.At(550)) {
            Stop(b);
            Place(b, 160, 120);
        }
    } else if (t <= 740) {
        // A link to the pod in slot 3: fleeting shots, then fast ones while the core circles.
        const EnemyRecord& pod = g.EnemyTable[3];
        const int32_t heading = g.Search_RINV(pod.X, Wrap16(pod.Y + 24), b.X, Wrap16(GunY(b)));
        a.Shot(b.X, GunY(b), heading, 16, t <= 650 ? ShotKind::Fleeting : ShotKind::Fast);
        if (t >= 651) {
            const double angle = 4.0 * (t - 650) - 90;
            b.VX = RoundToInt16(-8 * SinDeg(angle));
            b.VY = RoundToInt16(8 * CosDeg(angle));
        }
    } else if (t <= 750) {
        if (a.At(741)) {
            Stop(b);
            a.Beam(0, 32, 24, 10, 40);
        }
        if (a.At(750)) b.VY = -2;
    } else if (t <= 780) {
        if (a.At(780)) {
            b.VY = 0;
            Place(b, 160, 60);
        }
    }
    a.SetClock(t + 1 == 781 ? 100 : t + 1);
}

void Phase2(BossActions& a) {
    BossRecord& b = a.B;
    Game& g = a.G;
    const int t = a.T();
    if (a.At(1001)) Head(b, 280, -60, 20); // withdraws to the upper right
    if (a.At(1021)) {
        CompactPods(g, 3);
        Stop(b);
    }
    if (a.At(1051)) {
        Place(b, 160, -40);
        b.VY = 2;
    }
    if (t >= 1101 && t <= 1140) {
        if (a.At(1111)) b.VY = 0;
        if (a.Every(10)) FanFromGun(a, 3, 10, true);
        if (a.At(1140)) b.VY = -2;
    } else if (t >= 1141 && t <= 1230) {
        if (a.At(1200)) {
            b.VY = 0;
            Place(b, 160, -40);
        }
        if (a.At(1230)) b.VY = 8;
    } else if (t >= 1231 && t <= 1300) {
        if (a.At(1250)) FanFromGun(a, 8, 45, false, 10);
        if (a.At(1300)) b.VY = 0;
    } else if (t >= 1301 && t <= 1400) {
        if (a.At(1400)) { // back up from below the field
            b.Y = 520;
            b.VY = -5;
        }
    } else if (t >= 1401 && t <= 1420) {
        if (a.At(1420)) b.VY = 0;
    } else if (t >= 1421 && t <= 1500) {
        if (a.Every(10)) FanFromGun(a, 4, 10, true);
        if (a.At(1500)) b.VY = -4;
    } else if (t >= 1501 && t <= 1620) {
        if (a.Every(5)) a.Shot(b.X, GunY(b), a.Aim(b.X, GunY(b)), 6, ShotKind::Homing);
        if (a.At(1620)) b.VY = 0;
    }
    a.SetClock(t + 1 == 1650 ? 1051 : t + 1);
}

void Phase3(BossActions& a) {
    BossRecord& b = a.B;
    Game& g = a.G;
    const int t = a.T();
    if (a.At(2001)) Head(b, 220, -60, 20);
    if (a.At(2021)) {
        CompactPods(g, 2);
        Stop(b);
    }
    if (a.At(2051)) {
        Place(b, 160, -40);
        b.VY = 2;
    }
    if (a.At(2111)) b.VY = 0;
    if (t >= 2121 && t <= 2290) {
        if (a.Every(8)) {
            a.Shot(b.X, GunY(b), a.Aim(b.X, GunY(b)), 10);
            a.Spark(b.X, GunY(b));
        }
    } else if (t >= 2291 && t <= 2400) {
        const int heading = 30 + a.RandomBelow(151);
        const int speed = a.RandomBelow(5) + 4;
        a.Shot(b.X, GunY(b), heading, speed);
        a.Spark(b.X, GunY(b));
        if (a.At(2400)) b.VY = -4;
    } else if (t >= 2401 && t <= 2430) {
        if (a.At(2430)) b.VY = 0;
    } else if (t >= 2431 && t <= 2490) {
        if (a.At(2470)) {
            b.X = 160;
            b.VY = Wrap16((200 - b.Y) / 20);
        }
        if (a.At(2490)) {
            Place(b, 160, 200);
            Stop(b);
        }
    } else if (t >= 2491 && t <= 2610) {
        // Round a circle of 40 about the middle of the field, a turn in 30 frames, spraying.
        const int angle = 12 * (t - 2490) - 90;
        for (int i = 0; i <= 2; ++i) a.Shot(b.X, GunY(b), angle - 4 + 4 * i, 12, ShotKind::Fast);
        b.X = RoundToInt16(160 + 40 * CosDeg(angle));
        b.Y = RoundToInt16(240 + 40 * SinDeg(angle));
        if (a.At(2610)) Stop(b);
    } else if (t >= 2611 && t <= 2640) {
        if (a.At(2611)) a.Beam(0, 24, 20, 30, 90);
        if (a.At(2640)) b.VY = Wrap16((80 - b.Y) / 30);
    } else if (t >= 2641 && t <= 2700) {
        if (a.At(2671)) {
            Place(b, 160, 80);
            b.VY = 0;
        }
    }
    a.SetClock(t + 1 == 2701 ? 2101 : t + 1);
}

void Phase4(BossActions& a) {
    BossRecord& b = a.B;
    Game& g = a.G;
    const int d = a.D;
    const int t = a.T();
    if (a.At(3001) && b.Y < 520) Head(b, 100, -60, 20); // from below the field it stays put
    if (a.At(3021)) {
        CompactPods(g, 1);
        Stop(b);
    }
    if (a.At(3051)) {
        Place(b, 100, -40);
        b.VY = 2;
    }
    if (a.At(3100)) b.VY = 0;
    if (t >= 3101 && t <= 3145) {
        b.VX = RoundToInt16(2 * CosDeg(4.0 * (t - 3100) + 180));
        b.VY = RoundToInt16(2 * SinDeg(4.0 * (t - 3100)));
        if (a.Every(5)) FanFromGun(a, 3, 10, true);
        if (a.At(3145)) Stop(b);
    } else if (t >= 3146 && t <= 3160) {
        b.VX = 1;
        if (a.At(3146)) a.Beam(0, 24, 20, 30, 160);
        if (a.At(3160)) b.VX = Wrap16(-2 - 2 * d);
    } else if (t >= 3161 && t <= 3300) {
        if (b.X + b.VX < 20 || b.X + b.VX > 210) b.VX = Wrap16(-b.VX);
        if (a.At(3176)) b.VY = -13; // a hop of 91 pixels
        if (t >= 3177 && t <= 3189) b.VY = Wrap16(b.VY + 1);
    } else if (t >= 3301 && t <= 3320) {
        if (a.At(3301)) Head(b, 160, 240, 20);
        if (a.At(3320)) {
            Stop(b);
            Place(b, 160, 240);
            g.BossMode = 0;
        }
    } else if (t >= 3321 && t <= 3350) {
        if ((t - 3320) % 15 == 0) FanFromGun(a, 8, 45, false);
    } else if (t >= 3351 && t <= 3360) {
        if (a.At(3360)) {
            FanFromGun(a, 16, 22.5f, false);
            // Four rounds of rings in all, the last pod repeating with the core.
            g.BossMode += 1;
            if (g.BossMode < 4) {
                a.SetClock(3321);
                g.EnemyTable[0].Timer = 3321;
            }
        }
    } else if (t >= 3361 && t <= 3570) {
        if (a.At(3361)) a.Beam(0, 32, 40, 30, 180);
        if (t >= 3391) b.VY = -1;
    } else if (t >= 3571 && t <= 3600) {
        if (a.At(3571)) {
            b.VX = -2;
            b.VY = 0;
            b.Y = 60;
        }
        if (a.At(3600)) {
            b.VX = 0;
            b.X = 100;
        }
    }
    a.SetClock(a.T() + 1 == 3601 ? 3100 : a.T() + 1);
}

// No pods left: up and away, then it blows itself up.
void Phase5(BossActions& a) {
    BossRecord& b = a.B;
    if (a.At(4001)) Head(b, 160, -100, 40);
    if (a.At(4041)) Stop(b);
    if (a.At(4100)) a.G.DefeatBoss();
    a.SetClock(a.T() + 1);
}

} // namespace

void RsfEntry(BossActions& a) {
    BossRecord& b = a.B;
    const int c = b.Countdown;
    if (c == 50) SpawnEscortPods(a.G);
    if (c == 10) {
        b.VX = 0;
        b.VY = 8;
        Place(b, 160, -40);
    }
    if (c == 0) {
        b.VY = 0;
        a.SetClock(50); // the gauge is already full
    }
    if (c < 11) b.Y = Wrap16(b.Y + b.VY); // drops from -40 to 40
}

void RsfBehaviour(BossActions& a) {
    Game& g = a.G;
    const int t = a.T();
    // Each phase tests only for its own change, at the end of the frame.
    int phase = 5, changeBelow = 0;
    if (t <= 1000) {
        Phase1(a);
        phase = 1;
        changeBelow = 4;
    } else if (t <= 2000) {
        Phase2(a);
        phase = 2;
        changeBelow = 3;
    } else if (t <= 3000) {
        Phase3(a);
        phase = 3;
        changeBelow = 2;
    } else if (t <= 4000) {
        Phase4(a);
        phase = 4;
        changeBelow = 1;
    } else {
        Phase5(a);
    }
    if (phase < 5 && g.EnemyCount < changeBelow) {
        g.CancelBeams = true;
        const int next = 1000 * phase + 1;
        a.SetClock(next);
        if (phase < 4) SetPodClocks(g, next);
    }
}

} // namespace boss_routines
