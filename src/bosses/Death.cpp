// THE DEATH, the fourth stage's boss: a 730-frame cycle. In its full form it rises firing
// columns, sends skulls, sways under a wide beam, then shrinks into a white core that rings,
// circles and darts about the field, and grows back at home.
#include "bosses/BossActions.h"
#include "bosses/BossTable.h"
#include "enemies/EnemyKinds.h"

namespace boss_routines {

namespace {

// A skull: a missile that flies straight and bursts at the ship when it would leave the field.
void SpawnDeathSkull(BossActions& a, int x, int y) {
    a.Minion(EnemyKind::Missile, x, y, 90, 16, 128, 0, 0, 200);
}

// Sparks at the two outer guns.
void OuterSparks(BossActions& a) {
    for (int i = 0; i <= 1; ++i) a.Spark(a.B.X - 68 + 136 * i, a.B.Y + 88);
}

// 0..60: rises, firing columns from its three guns (fans of two from 41 on).
void RisingColumns(BossActions& a) {
    BossRecord& b = a.B;
    const int d = a.D;
    const int t = a.T();
    if (t % 2 == 0) {
        b.VY = -1; // kept on odd frames: it rises 60 pixels
        for (int i = 1; i >= 0; --i) {
            if (t <= 40) {
                if (d > 0) a.Shot(b.X, b.Y + 96, 90, 12 * i);
                a.Shot(b.X - 68, b.Y + 88, 90, 12 * i);
                a.Shot(b.X + 68, b.Y + 88, 90, 12 * i);
            } else {
                if (d > 0) a.Fan(b.X, b.Y + 96, 2, 30, 12 * i, ShotKind::Straight, false);
                a.Fan(b.X - 68, b.Y + 88, 2, 30, 12 * i, ShotKind::Straight, false);
                a.Fan(b.X + 68, b.Y + 88, 2, 30, 12 * i, ShotKind::Straight, false);
            }
        }
    }
    if (a.At(60)) b.VY = 0;
}

// 61..140: homing pairs, and skulls from the left, middle and right guns in turn.
void Skulls(BossActions& a) {
    const BossRecord& b = a.B;
    if (a.Every(40))
        for (int i = 1; i >= 0; --i) {
            a.Shot(b.X - 14, b.Y + 72, 90, 6 * i, ShotKind::Homing);
            a.Shot(b.X + 14, b.Y + 72, 90, 6 * i, ShotKind::Homing);
        }
    switch (a.T() % 30) {
    case 5:
        SpawnDeathSkull(a, b.X - 68, b.Y + 88);
        a.Spark(b.X - 68, b.Y + 88);
        break;
    case 10:
        SpawnDeathSkull(a, b.X, b.Y + 96);
        a.Spark(b.X, b.Y + 96);
        break;
    case 15:
        SpawnDeathSkull(a, b.X + 68, b.Y + 88);
        a.Spark(b.X + 68, b.Y + 88);
        break;
    default:
        break;
    }
}

// 141..189: bobbing, then swaying harder under a wide beam.
void SwayUnderBeam(BossActions& a) {
    BossRecord& b = a.B;
    const int t = a.T();
    const int amplitude = t < 158 ? 4 : 12;
    b.VY = RoundToInt16(amplitude * SinDeg(10.0 * (t - 230)));
    if (a.At(158)) a.Beam(0, 96, 42, 36, 100);
    if (t > 158) OuterSparks(a);
    if (a.At(189)) b.VY = -1;
}

// 190..250: two columns of fast shots from the outer guns; then it shrinks into the core.
void OuterColumns(BossActions& a) {
    BossRecord& b = a.B;
    for (int i = 0; i <= 7; ++i)
        a.Shot(b.X - 68 + 136 * (i % 2), b.Y + 72 + 8 * (i / 2), 90, 32, ShotKind::Fast);
    OuterSparks(a);
    if (a.At(250)) {
        // Shrinks into the core, sinking as it fades.
        b.VY = 3;
        a.G.BossMode = 1;
        b.Active = false;
        b.Countdown = 1;
    }
}

// 301..380: the core sways, a ring rotating out of it.
void RotatingRing(BossActions& a) {
    BossRecord& b = a.B;
    const int t = a.T();
    b.VX = RoundToInt16(4 * SinDeg(20.0 * ((t - 300) % 18)));
    if (a.D == 0)
        for (int i = 0; i <= 7; ++i) a.Shot(b.X, b.Y, 45 * i + 5 * ((t - 300) % 9), 12, ShotKind::Fast);
    else
        for (int i = 0; i <= 11; ++i) a.Shot(b.X, b.Y, 30 * i + 5 * ((t - 300) % 6), 12, ShotKind::Fast);
    if (a.At(380)) b.VX = 0;
}

// 381..480: the core circles, spraying downwards.
void Circling(BossActions& a) {
    BossRecord& b = a.B;
    const int t = a.T();
    const int angle = 10 * ((t - 362) % 36);
    b.VX = RoundToInt16(8 * CosDeg(angle));
    b.VY = RoundToInt16(8 * SinDeg(angle));
    if (a.D > 0 || t % 2 == 0) {
        const int heading = 45 + a.RandomBelow(90);
        a.Shot(b.X, b.Y, heading, 12, ShotKind::Fast);
    }
    if (a.At(480)) {
        b.VX = 0;
        b.VY = 0;
    }
}

// 481..700: the core darts about, bouncing off the edges, spraying all round; then home.
void Darting(BossActions& a) {
    BossRecord& b = a.B;
    const int t = a.T();
    if (a.Every(10)) {
        b.VX = Wrap16(a.RandomBelow(25) - 12);
        b.VY = Wrap16(a.RandomBelow(25) - 12);
    }
    if (t % 2 == 0)
        for (int i = 0; i < (a.D == 2 ? 7 : 4); ++i) {
            const int heading = a.RandomBelow(360);
            const int speed = a.RandomBelow(6) + 4;
            a.Shot(b.X, b.Y, heading, speed, ShotKind::Fast);
        }
    if (b.X + b.VX < 10 || b.X + b.VX > 310) b.VX = Wrap16(-b.VX);
    if (b.Y + b.VY < 10 || b.Y + b.VY > 350) b.VY = Wrap16(-b.VY);
    if (a.At(700)) {
        b.VX = RoundToInt16((155 - b.X) / 20.0);
        b.VY = RoundToInt16((120 - b.Y) / 20.0);
    }
}

// At 720: home, and grow back.
void GrowBack(BossRecord& b) {
    b.VX = 0;
    b.VY = 0;
    b.X = 155;
    b.Y = 120;
    b.Active = false;
    b.Countdown = 64;
}

} // namespace

void DeathEntry(BossActions& a) {
    BossRecord& b = a.B;
    Game& g = a.G;
    const int c = b.Countdown;
    if (b.Timer == 0) {
        if (c > 39) { // two sparks closing in on the centre
            a.Spark(6 + 6 * (64 - c), b.Y);
            a.Spark(304 - 6 * (64 - c), b.Y);
        }
    } else if (b.Timer == 251) {
        // Shrinking (the countdown rises): once faded, the core fights at once.
        b.Y = Wrap16(b.Y + b.VY);
        if (c >= 64) {
            b.Width = 64;
            b.Height = 64;
            g.BossMode = 0;
            b.Active = true;
            b.VY = 0;
            b.Countdown = 0;
        }
    } else if (b.Timer == 721) {
        b.Width = 224; // growing back
        b.Height = 224;
    }
}

void DeathBehaviour(BossActions& a) {
    BossRecord& b = a.B;
    const int t = a.T();
    if (t <= 60) {
        RisingColumns(a);
    } else if (t <= 140) {
        Skulls(a);
    } else if (t <= 189) {
        SwayUnderBeam(a);
    } else if (t <= 250) {
        OuterColumns(a);
    } else if (t <= 300) {
        // The core's first attack: rings of twelve.
        if (t % 2 == 0) a.Fan(b.X, b.Y, 12, 30, 12, ShotKind::Fast, false);
    } else if (t <= 380) {
        RotatingRing(a);
    } else if (t <= 480) {
        Circling(a);
    } else if (t <= 700) {
        Darting(a);
    } else if (a.At(720)) {
        GrowBack(b);
    }
    a.SetClock((t + 1) % 730);
}

} // namespace boss_routines
