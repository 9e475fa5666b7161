// THE SPIDER, the first stage's boss. It comes in under a rain of debris and fights in two
// phases: A (clock 0..300) sweeps two streams, then throws fans and aimed lines; once its energy
// is below a third it rises into phase B (301..600): a curtain of beams, then it sinks, spraying.
#include <cstdlib>

#include "bosses/BossActions.h"
#include "bosses/BossTable.h"

namespace boss_routines {

void SpiderEntry(BossActions& a) {
    BossRecord& b = a.B;
    Game& g = a.G;
    const int c = b.Countdown;
    if (c == 63) g.SpawnRandomScenery(1); // every free scenery slot: the field rushes past
    if (c > 0) {
        const int n = c >= 16 ? 8 : c / 2 + 1;
        for (int k = 0; k < n; ++k) {
            const int x = a.RandomBelow(320);
            const int y = -8 + a.RandomBelow(100);
            const int heading = 60 + a.RandomBelow(61);
            const int speed = a.RandomBelow(5) + 2;
            a.Shot(x, y, heading, speed, ShotKind::Puff);
        }
    }
    if (c < 33) b.Y = Wrap16(b.Y + 8); // slides down from -128 to 136
    if (c == 0) {
        b.VY = 0;
        b.VX = a.D == 2 ? 2 : 0;
    }
}

namespace {

void PhaseA(BossActions& a) {
    BossRecord& b = a.B;
    Game& g = a.G;
    const int d = a.D;
    const int t = a.T();
    g.ScrollDX = Wrap16(Sign(b.VX));
    g.ScrollDY = 2;
    if (t < 150) {
        if (d > 0 && a.At(10)) {
            a.Beam(82, 78, 10, 20, 120);
            a.Beam(-82, 78, 10, 20, 120);
        }
        if (a.Every(d == 0 ? 4 : 2)) {
            // Two streams sweeping between 30 and 150 degrees, against each other.
            const int w = std::abs((20 + 5 * d) - t % (40 + 10 * d));
            for (int i = 0; i <= 1; ++i) {
                a.Shot(b.X - 48, b.Y + 52, 30 + (6 - d) * w, (8 + 2 * d) * (1 - i));
                a.Shot(b.X + 48, b.Y + 52, 150 - (6 - d) * w, (8 + 2 * d) * (1 - i));
            }
        }
    } else {
        g.ScrollDX = 0;
        if (b.Energy < g.BossMaxEnergy / 3) {
            // Into phase B: up towards the top centre for 20 frames.
            a.SetClock(301);
            b.VX = Wrap16((155 - b.X) / 20);
            b.VY = Wrap16((0 - b.Y) / 20);
            return;
        }
        if (a.Every(25)) {
            for (int i = 0; i <= 1; ++i) {
                const int x = b.X - 120 + 240 * i, y = b.Y + 60;
                a.Fan(x, y, 5, 15, 6 + 3 * d, ShotKind::Straight, false);
                a.Spark(x, y);
            }
        }
        if (a.Every(40 - 15 * d)) {
            // A line of four, one behind the other, at the ship.
            const int16_t aim = a.Aim(b.X, b.Y + 64);
            const int speed = 8 + 4 * d;
            for (int i = 0; i <= 3; ++i)
                a.Shot(b.X + speed * i * CosDeg(aim), b.Y + 64 + speed * i * SinDeg(aim), aim, speed,
                       ShotKind::Fast);
            a.Spark(b.X, b.Y + 64);
        }
    }
    if (b.X + b.VX > 192 || b.X + b.VX < 128) b.VX = Wrap16(-b.VX);
    a.SetClock(t + 1 > 300 ? 0 : t + 1);
}

void PhaseB(BossActions& a) {
    BossRecord& b = a.B;
    const int d = a.D;
    const int t = a.T();
    if (t <= 400) {
        if (a.At(321)) {
            b.VX = 0;
            b.VY = 0;
            for (int i = 0; i <= 1; ++i) {
                if (d == 2) a.Beam(48 - 96 * i, 52, 10, 20, 40);
                a.Beam(82 - 164 * i, 78, 5, 40, 80);
                a.Beam(120 - 240 * i, 60, 12, 50, 100);
            }
            a.Beam(0, 64, 20 + 10 * d, 30, 120);
        }
        if (a.At(400)) b.VY = 1; // sinks a pixel a frame until 600
    } else {
        if (t > 450) a.Shot(b.X, b.Y + 64, 90, t <= 480 ? 0 : 16, ShotKind::Fast);
        if (t > 520) {
            // Pairs opening out by 45 degrees, more every 20 frames; at 600 also straight up.
            const int count = 2 * ((t - 500) / 20);
            for (int i = 0; i < count; ++i) {
                const int s = i % 2 == 0 ? 1 : -1;
                a.Shot(b.X, b.Y + 160, 90 + 45 * (i / 2) * s, 16, ShotKind::Fast);
            }
        }
        if (a.Every(d == 0 ? 8 : 4)) {
            const int u = std::abs(150 - 2 * ((t + 75) % 150));
            for (int i = 0; i <= 1; ++i) {
                a.Shot(b.X - 82, b.Y + 78, u, (6 + 2 * d) * (1 - i));
                a.Shot(b.X + 82, b.Y + 78, 180 - u, (6 + 2 * d) * (1 - i));
            }
        }
        if (d > 0 && a.Every(20)) {
            for (int i = 0; i <= 1; ++i) {
                for (int j = 0; j <= 2; ++j)
                    a.Shot(b.X + 48 - 96 * i, b.Y + 52, 120 - 90 * i + 15 * j, 6 + 2 * d);
                a.Spark(b.X + 96 - 96 * i, b.Y + 52);
            }
        }
    }
    if (t + 1 > 600) {
        a.SetClock(301);
        b.VY = Wrap16((0 - b.Y) / 20); // back up towards the top; it stops again at 321
    } else {
        a.SetClock(t + 1);
    }
}

} // namespace

void SpiderBehaviour(BossActions& a) {
    if (a.T() <= 300)
        PhaseA(a);
    else
        PhaseB(a);
}

} // namespace boss_routines
