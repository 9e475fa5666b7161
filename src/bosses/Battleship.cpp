// The ultimate battleship, the extra boss of the last stage. Its programme loops 1021 frames,
// but each loop plays its first part twice: frames 0..520 (BossMode 0), then 0..180 again with
// shorter beams (BossMode 1), then 521..1020. The main gun sits at (X, Y + 88).
#include <cstdlib>

#include "bosses/BossActions.h"
#include "bosses/BossTable.h"

namespace boss_routines {

namespace {

int GunY(const BossRecord& b) {
    return b.Y + 88;
}

// Three random shots down from the main gun, and its spark.
void Scatter(BossActions& a) {
    const BossRecord& b = a.B;
    for (int k = 0; k < 3; ++k) {
        const int heading = 60 + a.RandomBelow(61);
        const int speed = a.RandomBelow(5) + 8;
        a.Shot(b.X, GunY(b), heading, speed);
    }
    a.Spark(b.X, GunY(b));
}

void Home(BossRecord& b) {
    b.X = 160;
    b.Y = 60;
    b.VX = 0;
    b.VY = 0;
}

// Short beams from the left and right guns in turn.
void SideBeam(BossActions& a, int period, int charge, int duration) {
    a.Beam(-30 + 60 * ((a.T() / period) % 2), 48, 24, charge, duration);
}

// 0..180: swaying at the top under side beams (shorter on the second pass); steered pairs on hard.
void SwayAtTop(BossActions& a) {
    BossRecord& b = a.B;
    Game& g = a.G;
    const int t = a.T();
    if (a.At(0)) b.VY = 0;
    b.VX = RoundToInt16(7 * SinDeg(4.0 * t + 90));
    if (t < 180 && a.Every(20)) {
        if (g.BossMode == 0)
            SideBeam(a, 20, 10, 20);
        else
            SideBeam(a, 20, 5, 10);
    }
    if (a.D == 2 && a.Every(9))
        for (int i = 0; i <= 1; ++i)
            a.ShotAndSpark(b.X + 72 - 144 * i, b.Y + 16, 60 + 60 * i, 8, ShotKind::Steered);
    if (a.At(180)) {
        b.VX = 0;
        b.X = 160;
        if (g.BossMode == 1) { // the second pass ends here: on at 521
            g.BossMode = 0;
            a.SetClock(520);
        }
    }
}

// 181..190: back to its height, scattering.
void Settle(BossActions& a) {
    BossRecord& b = a.B;
    if (a.At(181)) b.VY = Wrap16((60 - b.Y) / 10);
    if (a.At(190)) {
        b.VY = 0;
        b.Y = 60;
    }
    Scatter(a);
}

// 191..320: swings out to the left, crosses to the right and climbs back, under fans and chevrons.
void Swing(BossActions& a) {
    BossRecord& b = a.B;
    const int d = a.D;
    const int t = a.T();
    if (t <= 235) {
        const double angle = 90 - 2.0 * (t - 190);
        b.VX = RoundToInt16(-4 * SinDeg(angle));
        b.VY = RoundToInt16(4 * CosDeg(angle));
    } else if (t <= 290) {
        b.VX = 4;
        b.VY = 0;
    } else {
        const double angle = 180 - 3.0 * (t - 290);
        b.VX = RoundToInt16(-4 * SinDeg(angle));
        b.VY = RoundToInt16(4 * CosDeg(angle));
    }
    if (a.Every(5 - d)) {
        // Fans of five from each side gun, faster toward the outside.
        for (int i = 0; i <= 9; ++i) {
            const int k = i % 5;
            const int x = i <= 4 ? b.X - 16 : b.X + 16;
            a.Shot(x, b.Y + 36, i <= 4 ? 100 + 10 * k : 80 - 10 * k, 8 + k);
        }
        a.Spark(b.X - 16, b.Y + 36);
        a.Spark(b.X + 16, b.Y + 36);
    }
    if (a.Every(20 - 5 * d)) {
        // A chevron of five fast shots.
        for (int i = 0; i <= 4; ++i)
            a.Shot(b.X - 16 + 8 * i, b.Y + 104 - 8 * std::abs(2 - i), 90, 16, ShotKind::Fast);
        a.Spark(b.X, GunY(b));
    }
    if (a.At(320)) {
        b.VX = Wrap16((160 - b.X) / 10);
        b.VY = Wrap16((60 - b.Y) / 10);
    }
}

// 331..430: wanderers from the two guns.
void Wanderers(BossActions& a) {
    const BossRecord& b = a.B;
    if (a.Every(3 - a.D))
        for (int i = 0; i <= 1; ++i) a.ShotAndSpark(b.X - 30 + 60 * i, b.Y + 48, 90, 12, ShotKind::Wanderer);
}

// 431..520: a loop under a star of fast shots; at 520 the second pass starts.
void StarLoop(BossActions& a) {
    BossRecord& b = a.B;
    Game& g = a.G;
    const int t = a.T();
    b.VX = RoundToInt16(-8 * CosDeg(4.0 * (t - 431)));
    b.VY = RoundToInt16(4 * SinDeg(4.0 * (t - 431)));
    if (a.At(520)) {
        // The second pass starts; this frame goes on with clock 0.
        Home(b);
        g.BossMode = 1;
        a.SetClock(0);
    }
    // Six directions three deep from the main gun, later five.
    const bool six = a.T() < 476;
    const int directions = six ? 6 : 5;
    for (int i = 0; i < 3 * directions; ++i) {
        const int h = (six ? 15 : 30) + 30 * (i % directions);
        const int e = 8 * (i / directions);
        a.Shot(b.X + e * CosDeg(h), GunY(b) + e * SinDeg(h), h, 24, ShotKind::Fast);
    }
    a.Spark(b.X, GunY(b));
}

// 521..670: ten parallel aimed shots from a ring around the main gun; re-aiming pairs.
void AimedRings(BossActions& a) {
    const BossRecord& b = a.B;
    const int t = a.T();
    if (a.Every(10)) {
        const int16_t aim = a.Aim(b.X, GunY(b));
        for (int i = 0; i <= 9; ++i)
            a.Shot(b.X + 32 * CosDeg(36 * i), GunY(b) + 32 * SinDeg(36 * i), aim, 12);
        a.Spark(b.X, GunY(b));
    }
    if (t % 20 >= 15)
        for (int i = 0; i <= 1; ++i)
            a.ShotAndSpark(b.X - 30 + 60 * i, b.Y + 48, 135 - 90 * i, 12, ShotKind::Reaiming);
}

// 671..700: a dip, firing up.
void FireUp(BossActions& a) {
    BossRecord& b = a.B;
    b.VY = a.At(700) ? 0 : RoundToInt16(3 * CosDeg(3.0 * (a.T() - 670)));
    for (int i = 0; i <= 1; ++i) a.ShotAndSpark(b.X - 14 + 28 * i, b.Y - 48, 270, 16, ShotKind::Fast);
}

// 701..880: swaying, a stream of four sweeping from 0 to 180 degrees and back every 30 frames.
void SweepingStream(BossActions& a) {
    BossRecord& b = a.B;
    const int t = a.T();
    b.VX = RoundToInt16(-6 * SinDeg(4.0 * (t - 700) + 90));
    const int w = (t - 701) % 30;
    for (int i = 0; i <= 3; ++i)
        a.Shot(b.X, GunY(b), w < 15 ? 12 * w + 3 * i : 180 - 12 * (w - 15) - 3 * i, 12);
    a.Spark(b.X, GunY(b));
}

// 881..1000: a swing along the diagonal under side beams and aimed pairs, then home.
void DiagonalSwing(BossActions& a) {
    BossRecord& b = a.B;
    const int t = a.T();
    if (t < 1000 && a.Every(10)) SideBeam(a, 10, 5, 10);
    if (a.Every(5)) {
        a.Fan(b.X, GunY(b), 2, 10, 12, ShotKind::Straight, true);
        a.Spark(b.X, GunY(b));
    }
    const int16_t v = RoundToInt16(6 * CosDeg(3.0 * (t - 880)));
    b.VX = v;
    b.VY = v;
    if (a.At(1000)) {
        b.VX = Wrap16((160 - b.X) / 20);
        b.VY = Wrap16((60 - b.Y) / 20);
    }
}

} // namespace

void BattleshipBehaviour(BossActions& a) {
    BossRecord& b = a.B;
    const int t = a.T();
    if (t <= 180) {
        SwayAtTop(a);
    } else if (t <= 190) {
        Settle(a);
    } else if (t <= 320) {
        Swing(a);
    } else if (t <= 330) {
        if (a.At(330)) Home(b);
    } else if (t <= 430) {
        Wanderers(a);
    } else if (t <= 520) {
        StarLoop(a);
    } else if (t <= 670) {
        AimedRings(a);
    } else if (t <= 700) {
        FireUp(a);
    } else if (t <= 880) {
        SweepingStream(a);
    } else if (t <= 1000) {
        DiagonalSwing(a);
    } else {
        Scatter(a);
        if (a.At(1020)) Home(b); // the next loop starts at rest
    }
    // The second pass moves the clock at 180 and at 520.
    a.SetClock(a.T() + 1 >= 1021 ? 0 : a.T() + 1);
}

} // namespace boss_routines
