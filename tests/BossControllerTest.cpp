/*
 * Checks the boss controller through BossFight, whose Step, Enter, StartExtraFight, TakeShots and
 * Sounds let each test run frames and read the shots fired and the sounds played. The cases cover
 * the starting records and energy by stage and power, the extra boss's set-up, the gauge filling
 * during entry, and the death sequence with its shake, puffs and two fragment bursts. They then
 * check which phase follows each kind of kill, when the escaping pod comes back to fight, the
 * time-limit self-destruction, and the copy of the boss sheet into PicBoss. ExpectRecord holds the
 * values every fresh boss record shares, and KillAndRunDeath takes a fight from the kill through
 * to the next phase.
 */
#include <cmath>
#include <cstdlib>
#include <set>

#include "BossTestSupport.h"
#include "enemies/ShotKinds.h"

namespace {

// A fresh record has no horizontal speed, a zero timer, an entry countdown of 64, zero energy
// (filled during the entry) and is not yet active.
void ExpectRecord(const BossRecord& b, int x, int y, int vy, int w, int h, int sx, int sy) {
    EXPECT_EQ(b.X, x);
    EXPECT_EQ(b.Y, y);
    EXPECT_EQ(b.VX, 0);
    EXPECT_EQ(b.VY, vy);
    EXPECT_EQ(b.Width, w);
    EXPECT_EQ(b.Height, h);
    EXPECT_EQ(b.SheetX, sx);
    EXPECT_EQ(b.SheetY, sy);
    EXPECT_EQ(b.Timer, 0);
    EXPECT_EQ(b.Countdown, 64);
    EXPECT_EQ(b.Energy, 0);
    EXPECT_FALSE(b.Active);
}

// Kills the boss of the current phase and runs its death to the end (or 200 frames).
void KillAndRunDeath(BossFight& f) {
    f.g.DefeatBoss();
    const int phase = f.g.StagePhase;
    const int stage = f.g.StageNumber;
    // The loop stops as soon as the phase or stage changes, and the 200-frame cap stops a stuck
    // death from hanging the test.
    for (int i = 0; i < 200 && f.g.StagePhase == phase && f.g.StageNumber == stage; ++i) f.Step();
}

} // namespace

// Power levels 0 and 1 share the base energy, level 2 scales it by 1.25 and level 3 by 1.5, with
// halves rounding to even: 450 * 1.25 = 562.5 gives 562. Stage 6 stays at 500 at every level.
TEST(BossController, StartValuesAndEnergyByStageAndPower) {
    struct Case {
        int stage, x, y, vy, w, h, sx, sy;
        int energy[4]; // by power level 0..3
    } cases[] = {
        {1, 155, -128, 0, 240, 224, 0, 0, {400, 400, 500, 600}},
        {2, 155, 120, 0, 224, 192, 240, 0, {450, 450, 562, 675}}, // 562.5 to even
        {3, 180, 480, -8, 224, 224, 464, 0, {500, 500, 625, 750}},
        {4, 155, 120, 0, 224, 224, 688, 0, {550, 550, 688, 825}}, // 687.5 to even
        {5, 155, 155, 0, 256, 256, 912, 0, {1200, 1200, 1500, 1800}},
        {6, 155, -40, 0, 48, 64, 192, 192, {500, 500, 500, 500}},
    };
    for (const Case& c : cases) {
        BossFight f(c.stage);
        for (int power = 0; power <= 3; ++power) {
            SCOPED_TRACE(testing::Message() << "stage " << c.stage << " power " << power);
            f.g.Player.PowerLevel = static_cast<int16_t>(power);
            // Stale values are planted here so StartBoss must visibly reset the counter and mode,
            // switch the phase and explode the live enemy.
            f.g.StagePhase = Phase::Stage;
            f.g.FrameCounter = 777;
            f.g.BossMode = 3;
            f.g.EnemyTable[5].Active = true;
            f.g.EnemyTable[5].DeathTimer = 0;
            f.g.StartBoss();
            ExpectRecord(f.g.Boss, c.x, c.y, c.vy, c.w, c.h, c.sx, c.sy);
            EXPECT_EQ(f.g.BossMaxEnergy, c.energy[power]);
            EXPECT_EQ(f.g.StagePhase, Phase::StageBoss);
            EXPECT_EQ(f.g.FrameCounter, 0);
            EXPECT_EQ(f.g.BossMode, 0);
            EXPECT_EQ(f.g.EnemyTable[5].DeathTimer, 1); // every live enemy explodes
            EXPECT_EQ(f.g.PicBoss.Width(), c.w);
            // PicBoss is twice the boss's height because its picture sits above its mask.
            EXPECT_EQ(f.g.PicBoss.Height(), 2 * c.h);
        }
        if (c.stage == 2) {
            // Only stage 2 sets these four points, and they must match in order.
            const std::array<PointRecord, 4> points = {{{155, 120}, {155, 240}, {80, 380}, {240, 380}}};
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(f.g.BossPoints[i].X, points[i].X);
                EXPECT_EQ(f.g.BossPoints[i].Y, points[i].Y);
            }
        }
    }
}

TEST(BossController, ExtraBossStartValuesByStage) {
    struct Case {
        int stage, x, y, vy, w, h, sx, sy, energy, energyAtPower3;
    } cases[] = {
        {1, 155, -200, 5, 48, 48, 96, 672, 150, 150},    {2, 155, -200, 5, 96, 80, 0, 672, 250, 250},
        {3, 155, -200, 5, 192, 144, 0, 0, 400, 400},     {4, 155, -200, 5, 192, 192, 0, 288, 600, 600},
        {6, 160, -196, 4, 160, 192, 0, 832, 1000, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage);
        BossFight f(c.stage);
        f.g.StagePhase = Phase::ExtraBoss;
        f.g.BossMode = 2;
        f.g.SetUpExtraBoss();
        ExpectRecord(f.g.ExtraBoss, c.x, c.y, c.vy, c.w, c.h, c.sx, c.sy);
        EXPECT_EQ(f.g.BossMaxEnergy, c.energy);
        EXPECT_EQ(f.g.BossMode, 0);
        // The second set-up at power 3 shows that only stage 6's extra boss scales, from 1000 to
        // 1500.
        f.g.Player.PowerLevel = 3;
        f.g.SetUpExtraBoss();
        EXPECT_EQ(f.g.BossMaxEnergy, c.energyAtPower3);
    }
}

TEST(BossController, TheGaugeFillsDuringTheFirstEntry) {
    BossFight f(2, 1, 1);
    for (int frame = 1; frame <= 63; ++frame) {
        f.g.UpdateBoss();
        // Energy rises 7 per frame: 441 after 63 frames. The 64th frame sets the full 450,
        // activates the boss and zeroes the countdown.
        ASSERT_EQ(f.g.Boss.Energy, 7 * frame) << frame;
        ASSERT_FALSE(f.g.Boss.Active);
    }
    f.g.UpdateBoss();
    EXPECT_EQ(f.g.Boss.Energy, 450);
    EXPECT_TRUE(f.g.Boss.Active);
    EXPECT_EQ(f.g.Boss.Countdown, 0);

    // The extra boss fills its own gauge on the way down, 64 frames from y -200 to 120.
    f.g.StagePhase = Phase::ExtraBoss;
    f.g.SetUpExtraBoss();
    for (int frame = 1; frame <= 63; ++frame) f.g.UpdateExtraBoss();
    // The extra boss gains 3 per frame, reaching 189, then jumps to 250 on the 64th frame. It
    // falls 5 pixels a frame, so -200 + 64 * 5 = 120.
    EXPECT_EQ(f.g.ExtraBoss.Energy, 63 * 3);
    f.g.UpdateExtraBoss();
    EXPECT_EQ(f.g.ExtraBoss.Energy, 250);
    EXPECT_EQ(f.g.ExtraBoss.Y, 120);
    EXPECT_TRUE(f.g.ExtraBoss.Active);
}

TEST(BossController, DeathClockShakeDebrisAndTwoBurstsOfFragments) {
    BossFight f(1);
    f.Enter();
    f.g.Boss.X = 160;
    f.g.Boss.Y = 140;
    f.g.DefeatBoss();
    // The kill sets CancelBeams and starts the death clock at 1. Every fragment starts at the boss
    // with both speeds between 3 and 9 in size.
    EXPECT_TRUE(f.g.CancelBeams);
    EXPECT_EQ(f.g.Boss.Countdown, 1);
    for (const FragmentRecord& fr : f.g.FragmentTable) {
        ASSERT_EQ(fr.X, 160);
        ASSERT_EQ(fr.Y, 140);
        ASSERT_TRUE(std::abs(fr.DX) >= 3 && std::abs(fr.DX) <= 9) << fr.DX;
        ASSERT_TRUE(std::abs(fr.DY) >= 3 && std::abs(fr.DY) <= 9) << fr.DY;
    }
    // Marking every fragment with X 1 shows whether the second burst rewrites them at clock 60.
    for (FragmentRecord& fr : f.g.FragmentTable) fr = FragmentRecord{1, 1, 0, 0};
    // Clearing the shots fired so far makes each Step below return only what one death frame
    // fires.
    f.TakeShots();

    const int hits = f.Sounds(f.g.HitSound), hit2s = f.Sounds(f.g.Hit2Sound);
    int x = f.g.Boss.X, biggest = 0;
    for (int c = 2; c <= 89; ++c) {
        const std::vector<EnemyShotRecord> shots = f.Step();
        ASSERT_EQ(f.g.Boss.Countdown, c); // the first death frame has clock 2
        const int jolt = f.g.Boss.X - x;
        x = f.g.Boss.X;
        // The shake is (c / 5) * ((c % 3) - 1) before clock 60. Clock 20 gives 4 * (2 - 1) = 4,
        // clock 58 gives 11 * 0 = 0, and clock 59 gives 11, the largest value.
        EXPECT_EQ(jolt, c < 60 ? (c / 5) * ((c % 3) - 1) : 0) << c;
        biggest = std::max(biggest, std::abs(jolt));
        if (c < 60) {
            ASSERT_EQ(shots.size(), 1u) << c;
            EXPECT_EQ(shots[0].Kind, ShotKind::Puff);
            // Each puff falls within 120 of the boss's x and 112 of its y, which is half of stage
            // 1's 240 by 224 size.
            EXPECT_GE(shots[0].X, f.g.Boss.X - 120);
            EXPECT_LT(shots[0].X, f.g.Boss.X + 120);
            EXPECT_GE(shots[0].Y, 140 - 112);
            EXPECT_LT(shots[0].Y, 140 + 112);
        } else {
            EXPECT_TRUE(shots.empty()) << c;
        }
        if (c == 59) {
            EXPECT_EQ(f.g.FragmentTable[0].X, 1);
        }
        if (c == 60) {
            EXPECT_EQ(f.g.FragmentTable[0].X, f.g.Boss.X); // the second burst
        }
    }
    EXPECT_EQ(biggest, 11);
    // One hit sound plays on each clock that is a multiple of 5 below 60: 5 through 55 makes 11.
    EXPECT_EQ(f.Sounds(f.g.HitSound) - hits, 11); // clocks 5, 10, ..., 55
    EXPECT_EQ(f.Sounds(f.g.Hit2Sound) - hit2s, 1);
    // An enemy alive when the death ends is exploded on the next frame, when the phase moves to
    // the pod's escape.
    f.g.EnemyTable[3].Active = true;
    f.g.EnemyTable[3].DeathTimer = 0;
    f.Step();
    EXPECT_EQ(f.g.StagePhase, Phase::PodEscape);
    EXPECT_FALSE(f.g.Boss.Active);
    EXPECT_EQ(f.g.EnemyTable[3].DeathTimer, 1);
}

// Every way out of a boss fight.
TEST(BossController, WhatFollowsEachBoss) {
    struct Case {
        const char* name;
        int stage, mode;
        bool extraFight; // the extra boss dies, not the stage boss
        int phase, stageAfter, scrollDY;
        bool podBonus;
    } cases[] = {
        {"stage boss 1, normal game: its pod escapes", 1, 0, false, 4, 1, 5, true},
        {"stage boss 4, normal game: its pod escapes", 4, 0, false, 4, 4, 5, true},
        {"stage boss 6: the battleship comes", 6, 0, false, 5, 6, 8, false},
        {"stage boss 3, boss mode: its extra boss at once", 3, 1, false, 5, 3, 8, false},
        {"stage boss 5, normal game: stage clear", 5, 0, false, 3, 5, 0, false},
        {"stage boss 5, boss mode: the next boss", 5, 1, false, 1, 6, 0, false},
        {"extra boss, normal game: stage clear", 2, 0, true, 3, 2, 0, true},
        {"extra boss, boss mode: the next boss", 2, 1, true, 1, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BossFight f(c.stage, 1, 0, c.mode);
        f.g.EnemyTable[7].Active = true;
        if (c.extraFight) {
            f.StartExtraFight();
            f.g.ScrollDY = 5;
        } else {
            f.Enter();
            f.g.Boss.X = 140;
            f.g.Boss.Y = 100;
        }
        f.g.EnemyTable[7].DeathTimer = 0;
        // 500 on the counter shows which endings reset it.
        f.g.FrameCounter = 500;
        KillAndRunDeath(f);
        EXPECT_EQ(f.g.StagePhase, c.phase);
        EXPECT_EQ(f.g.StageNumber, c.stageAfter);
        EXPECT_EQ(f.g.ScrollDY, c.scrollDY);
        EXPECT_EQ(f.g.PodBonus, c.podBonus);
        EXPECT_FALSE(f.g.Boss.Active);
        // A stage boss's end blows up the enemies left; an extra boss's does not.
        EXPECT_EQ(f.g.EnemyTable[7].DeathTimer, c.extraFight ? 0 : 1);
        if (c.phase == Phase::PodEscape) {
            const BossRecord& pod = f.g.ExtraBoss;
            EXPECT_EQ(pod.X, f.g.Boss.X);
            EXPECT_EQ(pod.Y, f.g.Boss.Y);
            EXPECT_EQ(pod.VY, -5);
            EXPECT_EQ(pod.Width, 32);
            EXPECT_EQ(pod.Countdown, 64);
            // The stage boss's sheet is released once the pod takes over.
            EXPECT_EQ(f.g.PicBoss.Width(), 0); // the pod is drawn from the enemy sheet
        }
        if (c.phase == Phase::ExtraBoss) {
            EXPECT_EQ(f.g.FrameCounter, 0);
            EXPECT_EQ(f.g.ExtraBoss.Countdown, 64);
            EXPECT_EQ(f.g.PicBoss.Width(), f.g.ExtraBoss.Width);
        }
        if (c.phase == Phase::StageCleared) {
            EXPECT_EQ(f.g.FrameCounter, 0);
            // Stage clear opens the clear fanfare.
            EXPECT_EQ(f.t.host.Audio.OpenFile().find("clear.mid") != std::string::npos, true);
        }
    }
}

// When the escaping pod is out of sight it comes back to fight, or the stage ends.
TEST(BossController, TheExtraFightIsOfferedOnlyOnACleanRecord) {
    struct Case {
        const char* name;
        bool podBonus, podAllowed, timedOut;
        int startStage;
        bool fight;
    } cases[] = {
        {"clean record", true, true, false, 1, true},
        {"an earlier pod was missed", false, true, false, 1, false},
        {"a life was lost in an extra fight", true, false, false, 1, false},
        {"the stage boss timed out", true, true, true, 1, false},
        {"started by stage select", true, true, false, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BossFight f(1);
        f.g.PodBonus = c.podBonus;
        f.g.PodAllowed = c.podAllowed;
        f.g.BossTimedOut = c.timedOut;
        f.g.StartStage = static_cast<int16_t>(c.startStage);
        f.g.StagePhase = Phase::PodEscape;
        f.g.ScrollDY = 5;
        f.g.Boss.X = 150;
        f.g.Boss.Y = 100;
        f.g.SetUpExtraBoss();
        // 64 updates grow the pod in place at the boss's position instead of dropping it from
        // above.
        for (int i = 0; i < 64; ++i) f.g.UpdateExtraBoss();
        ASSERT_TRUE(f.g.ExtraBoss.Active);
        EXPECT_EQ(f.g.ExtraBoss.Y, 100); // grown in place
        int frames = 0;
        while (f.g.StagePhase == Phase::PodEscape && frames < 100) {
            f.g.UpdateExtraBoss();
            ++frames;
        }
        // Rising 5 a frame from y 100, the pod is at -200 after 60 frames and at -205, past -200,
        // after 61.
        EXPECT_EQ(frames, 61); // 5 pixels a frame to above -200
        // Only the clean record brings the extra fight (phase 5); every other case clears the
        // stage (phase 3) and leaves PodBonus false.
        EXPECT_EQ(f.g.StagePhase, c.fight ? 5 : 3);
        EXPECT_EQ(f.g.PodBonus, c.fight);
        EXPECT_EQ(f.g.ScrollDY, 5);
        EXPECT_EQ(f.g.FrameCounter, 0);
    }

    // A life lost during an extra fight takes away the extra fights of the rest of the game.
    BossFight f(1);
    f.StartExtraFight();
    f.g.Lives = 3;
    // Losing a life during the extra fight clears PodAllowed.
    f.g.PlayerDeath();
    EXPECT_FALSE(f.g.PodAllowed);
}

TEST(BossController, TimeLimitBurstAndSelfDestruction) {
    struct Case {
        int stage, phase, limit;
    } cases[] = {{1, 2, 2000}, {2, 2, 3000}, {4, 2, 3000}, {5, 2, 5000},
                 {6, 2, 4900}, {1, 5, 2000}, {3, 5, 3000}, {6, 5, 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " phase " << c.phase);
        BossFight f(c.stage);
        if (c.phase == Phase::ExtraBoss)
            f.StartExtraFight();
        else
            f.Enter();
        BossRecord& b = c.phase == Phase::StageBoss ? f.g.Boss : f.g.ExtraBoss;
        b.X = 150;
        b.Y = 100;
        f.TakeShots();
        // At the limit itself nothing happens; the boss dies on the first frame past it.
        f.g.FrameCounter = c.limit;
        f.g.BossTimeOut();
        EXPECT_EQ(b.Countdown, 0);
        const int hit2s = f.Sounds(f.g.Hit2Sound);
        f.g.FrameCounter = c.limit + 1;
        f.g.BossTimeOut();
        EXPECT_EQ(b.Countdown, 1);
        EXPECT_EQ(b.Energy, 0);
        EXPECT_EQ(f.Sounds(f.g.Hit2Sound) - hit2s, 1);
        // Only a stage boss's time-out is recorded.
        EXPECT_EQ(f.g.BossTimedOut, c.phase == Phase::StageBoss);
        const std::vector<EnemyShotRecord> shots = f.TakeShots();
        if (c.stage <= 5) {
            // Stages 1 to 5 fire 200 kind-0 shots from the boss, aimed within 30 of Search_R's
            // heading to the player, at speeds 10 to 29.
            ASSERT_EQ(shots.size(), 200u);
            const int aim = f.g.Search_R(c.phase == Phase::StageBoss ? kStageBossId : kExtraBossId);
            for (const EnemyShotRecord& s : shots) {
                EXPECT_EQ(s.Kind, 0);
                EXPECT_TRUE(s.X == 150 && s.Y == 100);
                EXPECT_TRUE(s.Heading >= aim - 30 && s.Heading <= aim + 30) << s.Heading;
                EXPECT_TRUE(s.Speed >= 10 && s.Speed <= 29) << s.Speed;
            }
        } else {
            // Stage 6 fires no shots and instead leaves one unowned beam at the boss's x and y 0:
            // radius 10 with no charge for the stage boss, radius 40 charging 1 for the extra
            // boss.
            EXPECT_TRUE(shots.empty());
            EXPECT_FALSE(f.g.CancelBeams); // this kill leaves the beams on the field
            const BeamRecord& beam = f.g.BeamTable[0];
            ASSERT_TRUE(beam.Active);
            EXPECT_EQ(beam.X, 150);
            EXPECT_EQ(beam.Y, 0);
            EXPECT_EQ(beam.Owner, -1);
            EXPECT_EQ(beam.Radius, c.phase == Phase::StageBoss ? 10 : 40);
            EXPECT_EQ(beam.ChargeTime, c.phase == Phase::StageBoss ? 0 : 1);
            EXPECT_EQ(beam.Duration, 20);
        }
    }

    // The last stage's boss leaves no beam from outside the field; an entering boss never times out.
    BossFight f(6);
    f.Enter();
    // y -40 places the boss outside the field, where the time-out kills it but leaves no beam.
    f.g.Boss.Y = -40;
    f.g.FrameCounter = 5000;
    f.g.BossTimeOut();
    EXPECT_EQ(f.g.Boss.Countdown, 1);
    EXPECT_EQ(f.g.BeamCount, 0);
    BossFight entering(1);
    entering.g.FrameCounter = 2500;
    entering.g.BossTimeOut();
    // The boss is still entering with a countdown of 64, so even a frame counter past the limit
    // kills nothing.
    EXPECT_EQ(entering.g.Boss.Countdown, 64);
}

TEST(BossController, TheBossSheetHoldsPictureAndMask) {
    struct Case {
        int stage, phase;
        const char* sheet; // empty: the enemy sheet
    } cases[] = {{1, 2, "G5.kvx"}, {5, 2, "G5.kvx"}, {6, 2, ""}, {2, 5, "G6.kvx"}, {6, 5, "G6.kvx"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " phase " << c.phase);
        BossFight f(c.stage);
        if (c.phase == Phase::ExtraBoss) {
            f.g.StagePhase = Phase::ExtraBoss;
            f.g.SetUpExtraBoss();
            f.g.LoadBossSheet();
        }
        const BossRecord& b = c.phase == Phase::StageBoss ? f.g.Boss : f.g.ExtraBoss;
        Surface sheet;
        if (*c.sheet)
            ASSERT_TRUE(f.g.LoadSheet(sheet, c.sheet, true));
        else
            sheet = f.g.PicTeki;
        ASSERT_EQ(f.g.PicBoss.Width(), b.Width);
        ASSERT_EQ(f.g.PicBoss.Height(), 2 * b.Height);
        int lit = 0;
        for (int y = 0; y < 2 * b.Height; ++y)
            for (int x = 0; x < b.Width; ++x) {
                // Each PicBoss pixel must equal the sheet pixel at the record's SheetX and SheetY,
                // across both the picture and the mask rows.
                ASSERT_EQ(f.g.PicBoss.Pixel(x, y), sheet.Pixel(b.SheetX + x, b.SheetY + y)) << x << "," << y;
                lit += f.g.PicBoss.Pixel(x, y) != 0;
            }
        // At least one non-zero pixel shows that the copy is not blank.
        EXPECT_GT(lit, 0);
        // The working copy of the full sheet is emptied once the boss's part has been taken.
        EXPECT_EQ(f.g.PicTemp.Width(), 0); // the whole sheet is not kept
        f.g.ReleaseBossSheet();
        EXPECT_EQ(f.g.PicBoss.Width(), 0);
    }
}
