#include "sim/Bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/Game.h"
#include "core/Numeric.h"
#include "enemies/EnemyKinds.h"
#include "enemies/ShotKinds.h"

namespace {

constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kFire = 90, kSpecial = 88;
// How far ahead each plan is played out, in frames.
constexpr int kHorizon = 14;
// A shot is noticed only once it has flown this many frames: a person's reaction time, so the
// bot misses what a quick player would miss.
constexpr int kReaction = 6;
// A plan: hold one direction for a number of frames, then stand still.
constexpr int kHoldFrames[] = {1, 3, 6, kHorizon};

int ShipSpeed(const Game& g) {
    if (g.SpeedSetting != 0) return g.SpeedSetting;
    switch (g.Player.ShipType & 3) {
    case 0:
        return 8;
    case 1:
        return 10;
    case 2:
        return g.SpecialTimer > 0 ? 10 : 6;
    default:
        return g.SpecialTimer > 0 ? 4 : 9;
    }
}

// Something that hurts, followed over the horizon: where it will be at each frame and how close
// the ship's centre may come to it on either axis. Columns hurt everything below their origin.
struct Threat {
    std::array<float, kHorizon + 1> X{}, Y{};
    float HalfW = 0, HalfH = 0;
    int From = 1, To = kHorizon; // the frames it is dangerous in
    bool Column = false;
    double Soft = 0; // when above 0, coming this close costs this much instead of a life
};

double Aim(double fromX, double fromY, double toX, double toY) {
    double a = std::atan2(toY - fromY, toX - fromX) * 180.0 / kAimPi;
    if (a < -90) a += 360;
    return a;
}

void AddShots(const Game& g, std::vector<Threat>& threats) {
    const double hit = g.Player.ShipType == 2 ? 5 : 6;
    for (const EnemyShotRecord& s : g.EnemyShotTable) {
        if (!s.Active || s.VanishTimer > 0 || s.Kind >= ShotKind::FirstEffect || s.Age < kReaction) continue;
        Threat t;
        t.HalfW = t.HalfH = static_cast<float>(hit + (s.Kind == ShotKind::Blast ? 35 : 0) + 3);
        double x = s.X, y = s.Y, heading = s.Heading;
        int age = s.Age;
        t.X[0] = static_cast<float>(x);
        t.Y[0] = static_cast<float>(y);
        for (int k = 1; k <= kHorizon; ++k, ++age) {
            if (s.Kind == ShotKind::Homing && age < 60) { // homing: turns toward where the ship is now
                const double a = Aim(x, y, g.Player.X, g.Player.Y);
                double diff = a - heading;
                const int turn = diff > 180 ? -5 : diff < -180 ? 5 : diff > 0 ? 5 : diff < 0 ? -5 : 0;
                heading += turn;
            }
            if (s.Kind != ShotKind::Blast) {
                x += s.Speed * CosDeg(heading);
                y += s.Speed * SinDeg(heading);
            }
            t.X[k] = static_cast<float>(x);
            t.Y[k] = static_cast<float>(y);
            if (s.Kind == ShotKind::Blast && age >= 45) t.To = std::min(t.To, k - 1);
            if (s.Kind == ShotKind::Fleeting && age >= 14) t.To = std::min(t.To, k - 1);
        }
        threats.push_back(t);
    }
}

// A column from (x, y) down, drifting dx a frame with whatever carries it.
void AddColumn(std::vector<Threat>& threats, double x, double y, int from, int to, float halfWidth = 14,
               double dx = 0) {
    if (to < 1 || from > kHorizon) return;
    Threat t;
    t.Column = true;
    t.HalfW = halfWidth;
    t.From = std::max(1, from);
    t.To = std::min(kHorizon, to);
    for (int k = 0; k <= kHorizon; ++k) t.X[k] = static_cast<float>(x + k * dx);
    t.Y.fill(static_cast<float>(y));
    threats.push_back(t);
}

// How far a beam's owner moves sideways in a frame: a beam hangs from its owner.
double OwnerDriftX(const Game& g, int owner) {
    if (owner >= 0 && owner < kEnemySlots) {
        const EnemyRecord& e = g.EnemyTable[owner];
        return e.Speed * CosDeg(e.Heading);
    }
    if (owner == kStageBossId) return g.Boss.VX;
    if (owner == kExtraBossId) return g.ExtraBoss.VX;
    return 0;
}

// Bodies, and the straight-down streams the scripts are about to fire (a player who knows the
// enemies sees them coming from the muzzle flashes).
void AddEnemies(const Game& g, std::vector<Threat>& threats) {
    const int d = g.Difficulty;
    for (const EnemyRecord& e : g.EnemyTable) {
        if (!e.Active || e.DeathTimer > 0) continue;
        Threat t;
        t.HalfW = static_cast<float>(e.Width / 2 - e.Width / 4 + 6);
        t.HalfH = static_cast<float>(e.Height / 2 - e.Height / 4 + 6);
        // Mines and time bombs fall faster every frame.
        const bool falling = e.Kind == EnemyKind::Mine || e.Kind == EnemyKind::TimeBombShort ||
                             e.Kind == EnemyKind::TimeBombLong;
        double x = e.X, y = e.Y, speed = e.Speed;
        for (int k = 0; k <= kHorizon; ++k) {
            t.X[k] = static_cast<float>(x);
            t.Y[k] = static_cast<float>(y);
            if (falling) speed += (e.Timer + k) / 20;
            x += speed * CosDeg(e.Heading);
            y += speed * SinDeg(e.Heading);
        }
        threats.push_back(t);
        if (e.Kind ==
            EnemyKind::Mine) { // a mine bursts into homing shots when the ship comes within 80 pixels
            t.HalfW = t.HalfH = 88;
            t.Soft = 3000;
            threats.push_back(t);
        }
        if (e.Kind == EnemyKind::Chaser) { // it stops close by to shoot, then bursts
            t.HalfW = t.HalfH = 64;
            t.Soft = 1000;
            threats.push_back(t);
        }
        if (e.Kind >= EnemyKind::EscortPodA && e.Kind <= EnemyKind::EscortPodD) {
            // Escort pods aim from their gun, 24 below the centre: point-blank shots come too fast
            // to dodge, so keep out of their reach.
            for (int k = 0; k <= kHorizon; ++k) t.Y[k] += 24;
            t.HalfW = 96;
            t.HalfH = 120;
            t.Soft = 2000;
            threats.push_back(t);
        }

        const int time = e.Timer;
        switch (e.Kind) {
        case EnemyKind::SweepingGunship:
            AddColumn(threats, e.X, e.Y - 24, 70 - time, 78 - time);
            break;
        case EnemyKind::Hunter:
            AddColumn(threats, e.X, e.Y - 16, 70 - 10 * d - time, 101 - 10 * d - time);
            break;
        case EnemyKind::Carrier:
            if (time >= 150 && time < 230)
                for (int dx : {-62, 0, 62}) AddColumn(threats, e.X + dx, e.Y - 32, 180 - time, 230 - time);
            break;
        case EnemyKind::HeavyPlatform:
            if (e.Variant == 0)
                AddColumn(threats, e.X - 40, e.Y + 28, 241 - time, 261 - time);
            else
                for (int dx : {40, 20}) AddColumn(threats, e.X + dx, e.Y, 51 - time, 71 - time);
            break;
        default:
            break;
        }
    }
    // A beam is a column from the frame it stands at full width until it ends; while it charges,
    // the ship still has time to leave.
    for (const BeamRecord& b : g.BeamTable)
        if (b.Active)
            AddColumn(threats, b.X, b.Y, b.ChargeTime - b.Age, b.Duration - b.Age,
                      static_cast<float>(b.Radius + 8), OwnerDriftX(g, b.Owner));
    for (const BossRecord* b : {&g.Boss, &g.ExtraBoss}) {
        if (!b->Active) continue;
        Threat t;
        t.HalfW = static_cast<float>(b->Width / 2 - b->Width / 4 + 10);
        t.HalfH = static_cast<float>(b->Height / 2 - b->Height / 4 + 10);
        for (int k = 0; k <= kHorizon; ++k) {
            t.X[k] = static_cast<float>(b->X + k * b->VX);
            t.Y[k] = static_cast<float>(b->Y + k * b->VY);
        }
        threats.push_back(t);
    }
}

// A shot the boss will fire `in` frames from now from (x, y) off its centre, the boss moving on
// by VX, VY meanwhile.
void AddComingShot(std::vector<Threat>& threats, const BossRecord& b, int in, double x, double y,
                   double heading, double speed) {
    if (in < -kReaction || in >= kHorizon) return; // fired a moment ago: not seen yet either
    Threat t;
    t.HalfW = t.HalfH = 9;
    t.From = std::max(1, in + 1);
    const double x0 = b.X + in * b.VX + x, y0 = b.Y + in * b.VY + y;
    for (int k = std::max(0, in); k <= kHorizon; ++k) {
        t.X[k] = static_cast<float>(x0 + (k - in) * speed * CosDeg(heading));
        t.Y[k] = static_cast<float>(y0 + (k - in) * speed * SinDeg(heading));
    }
    threats.push_back(t);
}

// A stream of shots from (x1, y1) through (x2, y2) and on past it: marked along its line.
void AddStreamLine(std::vector<Threat>& threats, double x1, double y1, double x2, double y2) {
    const double length = std::hypot(x2 - x1, y2 - y1);
    if (length < 1) return;
    for (double d = 12; d < length + 120; d += 12) {
        Threat t;
        t.HalfW = t.HalfH = 14;
        t.X.fill(static_cast<float>(x1 + (x2 - x1) * d / length));
        t.Y.fill(static_cast<float>(y1 + (y2 - y1) * d / length));
        threats.push_back(t);
    }
}

// The last boss's pentagon: streams link each pod's gun to the next one's (the third pod's to
// the core), and the core's gun to the fourth pod.
void AddPentagonLinks(const Game& g, std::vector<Threat>& threats) {
    const BossRecord& b = g.Boss;
    if (g.StagePhase != Phase::StageBoss || StageOf(g.StageNumber).Behaviour != boss_routines::RsfBehaviour ||
        !b.Active || b.Countdown != 0 || b.Timer < 545 || b.Timer > 740)
        return;
    const auto& e = g.EnemyTable;
    for (int s = 0; s < 4; ++s) {
        if (!e[s].Active) continue;
        const int16_t tx = s == 2 ? b.X : e[(s + 1) % 4].X;
        const int16_t ty = s == 2 ? b.Y : e[(s + 1) % 4].Y;
        AddStreamLine(threats, e[s].X, e[s].Y + 24, tx, ty + 24);
    }
    if (e[3].Active) AddStreamLine(threats, b.X, b.Y + 24, e[3].X, e[3].Y + 24);
}

// The straight-down streams of the bosses, known by their clocks: columns from the gun down.
void AddBossStreams(const Game& g, std::vector<Threat>& threats) {
    const bool stageBoss = g.StagePhase == Phase::StageBoss;
    const BossRecord& b = stageBoss ? g.Boss : g.ExtraBoss;
    if (!b.Active || b.Countdown != 0 ||
        (g.StagePhase != Phase::StageBoss && g.StagePhase != Phase::ExtraBoss))
        return;
    const int t = b.Timer;
    // A column from (dx, dy) off the centre while the clock runs from first to last.
    auto stream = [&](int dx, int dy, int first, int last, float halfWidth = 14) {
        AddColumn(threats, b.X + dx, b.Y + dy, first - t, last - t + 3, halfWidth);
    };
    // Each boss by its behaviour, whichever stage it fights in.
    namespace r = boss_routines;
    const StageRow& stage = StageOf(g.StageNumber);
    const BossRoutine boss = stageBoss ? stage.Behaviour : stage.ExtraBehaviour;
    if (boss == r::SpiderBehaviour) { // the spider's glow turns into a stream, then the spray below it
        stream(0, 64, 481, 600);
    } else if (boss == r::TentaclesBehaviour) { // falls faster and faster to the bottom of the field
        if (t >= 320 && t < 360) {
            Threat body;
            body.HalfW = static_cast<float>(b.Width / 4 + 10);
            body.HalfH = static_cast<float>(b.Height / 4 + 10);
            double y = b.Y, vy = b.VY;
            for (int k = 0; k <= kHorizon; ++k) {
                body.X[k] = b.X;
                body.Y[k] = static_cast<float>(y);
                const int c = t + k;
                if (c >= 330 && c < 360) vy += 1;
                if (c == 360) vy = 0;
                y += vy;
            }
            threats.push_back(body);
        }
    } else if (boss == r::DeathBehaviour) { // the outer guns
        stream(-68, 72, 190, 250);
        stream(68, 72, 190, 250);
    } else if (boss == r::EvilEyeBehaviour) { // the eye's four columns
        stream(0, 16, 331, 370, 18);
        stream(-58, 16, 331, 370);
        stream(58, 16, 331, 370);
    } else if (boss == r::Mitcham4Behaviour) { // its gun
        stream(0, 80, 281, 370);
        stream(0, 80, 461, 539);
    } else if (boss == r::BattleshipBehaviour) { // side beams, left and right in turn, swaying with it
        auto sideBeams = [&](int period, int first, int last, int charge, int duration) {
            for (int next = std::max(t, first); next <= last && next - t <= kHorizon; ++next)
                if (next % period == 0)
                    AddColumn(threats, b.X - 30 + 60 * ((next / period) % 2), b.Y + 48, next - t + charge - 1,
                              next - t + duration, 32, b.VX);
        };
        if (g.BossMode == 0)
            sideBeams(20, 0, 179, 10, 20);
        else
            sideBeams(20, 0, 179, 5, 10);
        sideBeams(10, 881, 999, 5, 10);
        // The rays from the main gun, and the sweeping stream of four: too fast, or too close,
        // to be seen in time once fired.
        for (int in = 1 - kReaction; in < kHorizon; ++in) {
            const int c = t + in;
            if (c >= 431 && c <= 520) {
                const bool six = c < 476;
                for (int i = 0; i < (six ? 6 : 5); ++i)
                    AddComingShot(threats, b, in, 0, 88, (six ? 15 : 30) + 30 * i, 24);
            } else if (c >= 701 && c <= 880) {
                const int w = (c - 701) % 30;
                for (int i = 0; i <= 3; ++i)
                    AddComingShot(threats, b, in, 0, 88,
                                  w < 15 ? 12 * w + 3 * i : 180 - 12 * (w - 15) - 3 * i, 12);
            }
        }
    }
}

struct Outcome {
    double Danger = 0; // a hit counts far more than a near miss, and an early one more than a late one
    int EndX = 0, EndY = 0;
};

Outcome PlayOut(const Game& g, const std::vector<Threat>& threats, int dx, int dy, int hold, int speed) {
    Outcome o;
    int x = g.Player.X, y = g.Player.Y;
    bool started = g.MoveStarted;
    for (int k = 1; k <= kHorizon; ++k) {
        if (k <= hold && (dx != 0 || dy != 0)) {
            const int s = started ? speed : speed / 2;
            started = true;
            x = std::clamp(x + dx * s, 16, 304);
            y = std::clamp(y + dy * s, 16, 464);
        } else {
            started = false;
        }
        bool hit = false;
        for (const Threat& t : threats) {
            if (k < t.From || k > t.To) continue;
            const float ax = std::abs(t.X[k] - x);
            if (t.Column) {
                if (ax < t.HalfW && y > t.Y[k])
                    hit = true;
                else if (ax < t.HalfW + 12 && y > t.Y[k])
                    o.Danger += 20.0 / k;
                continue;
            }
            const float ay = std::abs(t.Y[k] - y);
            if (t.Soft > 0) {
                // Deeper in costs more, so there is always a way toward the edge.
                if (ax < t.HalfW && ay < t.HalfH)
                    o.Danger += t.Soft / k * (1.5 - std::max(ax / t.HalfW, ay / t.HalfH));
                continue;
            }
            if (ax < t.HalfW && ay < t.HalfH)
                hit = true;
            else if (ax < t.HalfW + 14 && ay < t.HalfH + 14)
                o.Danger += 30.0 / k;
        }
        if (hit) {
            o.Danger += 100000.0 / k;
            break;
        }
    }
    o.EndX = x;
    o.EndY = y;
    return o;
}

// Where the ship would like to be: on a falling item, under a carrier, else under the enemy that
// comes closest. Ship 3's spray reaches little more than a hundred pixels, so it closes in.
void ChooseTarget(const Game& g, int& wantX, int& wantY) {
    const PlayerRecord& p = g.Player;
    const int reach = p.ShipType == 3 ? 110 : 0;
    wantX = 160;
    wantY = 400;
    for (const ItemRecord& item : g.ItemTable)
        if (item.Active && item.Y > 0) {
            wantX = item.X;
            wantY = std::clamp<int>(item.Y, 280, 440); // wait below it, then meet it
            return;
        }
    const EnemyRecord* target = nullptr;
    for (const EnemyRecord& e : g.EnemyTable) {
        if (!e.Active || e.DeathTimer > 0 || e.Y < 0 || e.Y > p.Y - 40 || e.X < 0 || e.X > 320) continue;
        if (e.Kind == EnemyKind::Obstacle) continue; // an obstacle only soaks up shots
        const bool carrier = e.Kind == EnemyKind::ItemCarrier;
        if (!target || (carrier && target->Kind != EnemyKind::ItemCarrier) ||
            (carrier == (target->Kind == EnemyKind::ItemCarrier) && e.Y > target->Y))
            target = &e;
    }
    // The boss that can be hit: the stage boss, or the extra boss in its fight.
    const BossRecord* boss = g.StagePhase == Phase::StageBoss && g.Boss.Active        ? &g.Boss
                             : g.StagePhase == Phase::ExtraBoss && g.ExtraBoss.Active ? &g.ExtraBoss
                                                                                      : nullptr;
    if (boss) {
        wantX = boss->X;
        if (reach) wantY = std::clamp<int>(boss->Y + boss->Height / 2 + reach, 200, 440);
        return;
    }
    if (target) {
        wantX = target->X;
        if (reach) wantY = std::clamp<int>(target->Y + reach, 200, 440);
    }
}

} // namespace

std::set<int> BotKeys(const Game& g) {
    std::set<int> keys{kFire};
    const PlayerRecord& p = g.Player;
    if (g.StagePhase <= Phase::NoGame || g.StagePhase == Phase::StageCleared) return keys;

    std::vector<Threat> threats;
    AddShots(g, threats);
    AddEnemies(g, threats);
    AddBossStreams(g, threats);
    AddPentagonLinks(g, threats);
    int wantX = 160, wantY = 400;
    ChooseTarget(g, wantX, wantY);

    const int speed = ShipSpeed(g);
    int bestDx = 0, bestDy = 0;
    double best = 1e18, bestDanger = 0;
    for (int hold : kHoldFrames)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0 && hold != kHoldFrames[0]) continue;
                const Outcome o = PlayOut(g, threats, dx, dy, hold, speed);
                const double cost = o.Danger + 0.05 * std::abs(o.EndX - wantX) +
                                    0.03 * std::abs(o.EndY - wantY) +
                                    0.3 * std::max(0, 200 - o.EndY) + // up among the enemies only to escape
                                    0.0 * std::max(0, 48 - o.EndX) +  // a wall leaves one way out
                                    0.0 * std::max(0, o.EndX - 272) + (dx != 0 || dy != 0 ? 0.01 : 0.0);
                if (cost < best - 1e-9) {
                    best = cost;
                    bestDanger = o.Danger;
                    bestDx = dx;
                    bestDy = dy;
                }
            }
    if (bestDx < 0) keys.insert(kLeft);
    if (bestDx > 0) keys.insert(kRight);
    if (bestDy < 0) keys.insert(kUp);
    if (bestDy > 0) keys.insert(kDown);

    // The special: when every way out is hit within the horizon, or when shots crowd in with a full
    // gauge, or against a boss.
    int near = 0;
    for (const EnemyShotRecord& sh : g.EnemyShotTable)
        if (sh.Active && sh.VanishTimer == 0 && sh.Kind < ShotKind::FirstEffect &&
            std::abs(sh.X - p.X) < 80 && std::abs(sh.Y - p.Y) < 80)
            ++near;
    // Ship 1's blast only clears shots at a full gauge; ship 2's aura and ship 3's spray work sooner.
    const bool ready =
        p.Energy == 100 || (p.ShipType == 2 && p.Energy > 49) || (p.ShipType == 3 && p.Energy > 9);
    const bool cornered = bestDanger >= 100000.0 / kHorizon;
    if (ready && g.SpecialTimer == 0 &&
        (cornered || (p.Energy == 100 && (near >= 6 || g.Boss.Active || g.ExtraBoss.Active))))
        keys.insert(kSpecial);
    return keys;
}
