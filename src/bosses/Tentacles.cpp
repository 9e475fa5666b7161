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

// On normal and hard the extra guns of a volley only flash.
int Guns(const BossActions& a) {
    return 1 + 2 * a.D;
}

void Stop(BossRecord& b) {
    b.VX = 0;
    b.VY = 0;
}

// 0..120: down from the top, the mouths sweeping two streams.
void SprayingDescent(BossActions& a) {
    BossRecord& b = a.B;
    const int t = a.T();
    const int w = std::abs(15 - t % 30);
    for (int i = 0; i <= Guns(a); ++i)
        a.Shot(GunX(b, i), GunY(b), i == 0 ? 90 - 4 * w : 90 + 4 * w, i < 2 ? 12 : 0);
    if (a.At(120)) b.VY = 0;
}

// 121..160: aimed rings from under the body.
void Rings(BossActions& a) {
    BossRecord& b = a.B;
    if (a.Every(15)) {
        if (a.D == 2)
            a.Fan(b.X, b.Y + 34, 72, 5, 14, ShotKind::Straight, true);
        else
            a.Fan(b.X, b.Y + 34, 36, 10, 14, ShotKind::Straight, true);
        a.Spark(b.X, b.Y + 34);
    }
    if (a.At(160)) b.VX = 2;
}

// 161..320: bobbing from side to side, spraying at the ship, then back to the top.
void BobbingSweep(BossActions& a) {
    BossRecord& b = a.B;
    const int d = a.D;
    const int t = a.T();
    if (t < 300) b.VY = RoundToInt16(8 * SinDeg(10.0 * (t - 160)));
    if (b.X > 220 || b.X < 100) b.VX = Wrap16(-b.VX);
    if (a.Every(d == 0 ? 6 : 3))
        for (int i = 0; i <= Guns(a); ++i) {
            const int16_t aim = a.AimFromCentre();
            const int spread = a.RandomBelow(61);
            a.Shot(GunX(b, i), GunY(b), aim - 30 + spread, i >= 2 ? 0 : d == 0 ? 10 : 12);
        }
    if (a.At(300)) {
        b.VX = Wrap16((155 - b.X) / 18);
        b.VY = Wrap16((0 - b.Y) / 18);
    }
    if (a.At(320)) Stop(b);
}

// 321..360: a drop to the bottom of the field.
void Dive(BossActions& a) {
    BossRecord& b = a.B;
    if (a.T() >= 330) b.VY = Wrap16(b.VY + 1);
    if (a.At(360)) b.VY = 0;
}

// 361..640: at the bottom, letting chasers loose left and right in turn.
void LooseChasers(BossActions& a) {
    BossRecord& b = a.B;
    const int t = a.T();
    if (a.Every(a.D == 0 ? 100 : 50)) {
        const int p = (t / 50) % 2;
        SpawnTentacleMinion(a, b.X - 48 + 96 * p, b.Y - 64);
    }
    if (a.At(640)) b.VY = -3;
}

// 641..800: a swaying climb; past 700 the mouths spray and the tentacle tips fire.
void SwayingClimb(BossActions& a) {
    BossRecord& b = a.B;
    const int d = a.D;
    const int t = a.T();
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
            for (int i = 0; i <= Guns(a); ++i) {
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
}

// 801..820: settles near the top, then starts to drift right.
void Settle(BossActions& a) {
    if (a.At(810)) Stop(a.B);
    if (a.At(820)) a.B.VX = 1;
}

// 821..880: a growing wobble with small aimed fans; then out of sight above the top left.
void Wobble(BossActions& a) {
    BossRecord& b = a.B;
    const int t = a.T();
    b.VY = RoundToInt16(2 * ((t - 820) / 5) * SinDeg(5.0 * (t - 820)));
    if (a.Every(10))
        for (int i = 0; i <= 1; ++i) {
            a.Fan(b.X - 20 + 40 * i, b.Y + 80, a.D == 0 ? 2 : 4, 8, 12, ShotKind::Straight, true);
            a.Spark(b.X - 20 + 40 * i, b.Y + 80);
        }
    if (a.At(880)) {
        b.X = 60;
        b.Y = -120;
        Stop(b);
    }
}

// 881..1064: hidden; chasers rain in until 960, then they have the field.
void HiddenSpell(BossActions& a) {
    if (a.T() <= 960 && a.Every(5)) SpawnTentacleMinion(a, 20 + a.RandomBelow(281), 0);
}

// 1065..1100: back in at the top left, mouths flashing, then across to the right.
void Reappear(BossActions& a) {
    BossRecord& b = a.B;
    for (int i = 0; i <= 1; ++i) a.Spark(b.X - 20 + 40 * i, b.Y + 80);
    b.VY = RoundToInt16(8 * SinDeg(5.0 * (a.T() - 1065)));
    if (a.At(1100)) {
        b.VY = 0;
        b.VX = 2;
    }
}

// 1101..1180: the crossing under two columns of fast shots (tip beams on hard), beams at the end.
void Crossing(BossActions& a) {
    BossRecord& b = a.B;
    if (a.D == 2 && a.Every(10))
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
}

// 1181..1200: shoots up and out of the top, to come down again at the start of the cycle.
void ShootOff(BossActions& a) {
    BossRecord& b = a.B;
    b.VY = Wrap16(b.VY - 1);
    if (a.At(1200)) {
        b.VY = 0;
        b.X = 155;
        b.Y = -120;
    }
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
    const int t = a.T();
    if (t <= 120)
        SprayingDescent(a);
    else if (t <= 160)
        Rings(a);
    else if (t <= 320)
        BobbingSweep(a);
    else if (t <= 360)
        Dive(a);
    else if (t <= 640)
        LooseChasers(a);
    else if (t <= 800)
        SwayingClimb(a);
    else if (t <= 820)
        Settle(a);
    else if (t <= 880)
        Wobble(a);
    else if (t <= 1064)
        HiddenSpell(a);
    else if (t <= 1100)
        Reappear(a);
    else if (t <= 1180)
        Crossing(a);
    else if (t <= 1200)
        ShootOff(a);
    // 1201..1219: nothing, above the field.
    if (t + 1 >= 1220) {
        a.SetClock(0);
        a.B.VY = 2;
    } else {
        a.SetClock(t + 1);
    }
}

} // namespace boss_routines
