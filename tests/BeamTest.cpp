/*
 * Drives the beam code through one ShotWorld per case and reads the results back from the yellow
 * pixels in Picture1 and from BeamTable. FixedBeam places an unowned beam and predicts its slot.
 * HalfWidthAt measures the drawn width on a single row, so one number describes both the disc at
 * the origin and the column below it. The cases trace a beam through its life: the disc grows
 * while charging, the column runs to the bottom while full, and both shrink while fading. Further
 * cases cover the end of a beam's duration, clipping at the panel, the stealth flag, owners that
 * move or vanish, cancellation, and hits on the player ship.
 */
#include <cstdio>
#include <gtest/gtest.h>

#include "ShotWorld.h"

namespace {

// A pixel counts as beam only when it has exactly this colour; anything else stops the HalfWidthAt
// scan.
constexpr uint32_t kYellow = RGB(255, 255, 0);

// A beam standing still at (x, y), not attached to anything.
int FixedBeam(ShotWorld& w, int x, int y, int radius, int charge, int duration) {
    // The returned index is the first inactive slot, and every test takes this to be the slot
    // SpawnBeam fills. Owner -1 leaves the beam at the given x, y.
    int slot = 0;
    while (w.g.BeamTable[slot].Active) ++slot;
    w.g.SpawnBeam(x, y, -1, 0, 0, radius, charge, duration);
    return slot;
}

// Half-width of what is drawn on row y, measured from x to the right.
int HalfWidthAt(const ShotWorld& w, int x, int y) {
    // Starting at -1 makes "nothing at x" read as -1. A lone pixel at x reads as 0, and a disc of
    // radius 20 centred on x reads as 20, since pixels x through x+20 are yellow.
    int r = -1;
    while (w.g.Picture1.Pixel(x + r + 1, y) == kYellow) ++r;
    return r;
}

TEST(BeamShape, ByAge) {
    struct Case {
        int radius, charge, duration, age;
        int disc;   // -1: nothing drawn at the origin
        int column; // -1: no column below it
    };
    // With R 20, C 10, D 90 the disc while charging is R*age/C, so age 5 gives 10. It stays full
    // through age 80, when 10 frames remain and that equals C. It then fades as R*(D-age)/C, so
    // age 85 gives 20*5/10 = 10 and age 89 gives 2. In the 15-charge row, 10*10/15 = 6.67 rounds
    // to 7.
    const Case cases[] = {
        {20, 10, 90, 1, 2, -1},   {20, 10, 90, 5, 10, -1},  {20, 10, 90, 9, 18, -1},
        {20, 10, 90, 10, 20, 20}, {20, 10, 90, 79, 20, 20}, {20, 10, 90, 80, 20, 20},
        {20, 10, 90, 85, 10, 10}, {20, 10, 90, 89, 2, 2},   {5, 2, 50, 1, 2, -1}, // 2.5 rounds to even
        {7, 2, 50, 1, 4, -1},                                                     // 3.5 rounds to even
        {7, 3, 20, 18, 4, 4},    // fading divides and truncates: 14 / 3
        {10, 0, 20, 1, 10, 10},  // no charge: full from the start
        {10, 15, 20, 10, 7, -1}, // charging wins over fading when they overlap
    };
    for (const Case& c : cases) {
        ShotWorld w;
        // Every shape case uses the origin (100, 100), so the column is measured at the bottom
        // row, 479.
        const int k = FixedBeam(w, 100, 100, c.radius, c.charge, c.duration);
        w.g.BeamTable[k].Age = static_cast<int16_t>(c.age);
        w.g.DrawBeam(k);
        char at[64];
        std::snprintf(at, sizeof at, "R%d C%d age %d", c.radius, c.charge, c.age);
        EXPECT_EQ(HalfWidthAt(w, 100, 100), c.disc) << at;
        EXPECT_EQ(HalfWidthAt(w, 100, 479), c.column) << at;
        w.g.EraseBeam(k);
        // Erasing must clear every pixel the draw lit across the whole 480 by 480 area, both disc
        // and column.
        EXPECT_EQ(w.Lit(0, 0, 479, 479), 0) << at;
    }
}

TEST(BeamShape, LivesItsDurationAndLeavesNothingBehind) {
    ShotWorld w;
    const int k = FixedBeam(w, 150, 60, 20, 10, 90);
    // Each UpdateBeams call raises Age by one, and the beam is still active at age 89.
    for (int f = 1; f <= 89; ++f) {
        w.g.UpdateBeams();
        ASSERT_TRUE(w.g.BeamTable[k].Active) << f;
        EXPECT_EQ(w.g.BeamTable[k].Age, f);
    }
    // The 90th update brings Age to the duration: the beam ends, the count drops to zero and its
    // pixels are gone.
    w.g.UpdateBeams();
    EXPECT_FALSE(w.g.BeamTable[k].Active);
    EXPECT_EQ(w.g.BeamCount, 0);
    EXPECT_EQ(w.Lit(0, 0, 479, 479), 0);
}

TEST(BeamShape, StaysOffThePanel) {
    struct Case {
        int x, age;
    };
    // An origin at 310 puts the disc within reach of the separator at 320, while the origins at
    // 330 and 350 lie wholly on the panel side.
    const Case cases[] = {{310, 5}, {310, 20}, {330, 20}, {350, 20}};
    for (const Case& c : cases) {
        ShotWorld w;
        const int k = FixedBeam(w, c.x, 100, 20, 10, 90);
        w.g.BeamTable[k].Age = static_cast<int16_t>(c.age);
        w.g.DrawBeam(k);
        // x = 320 is the panel's separator line, which the panel redraws every frame.
        EXPECT_EQ(w.Lit(321, 0, 479, 479), 0) << c.x << " age " << c.age;
        if (c.x == 310) {
            // Clipping must not hide the part of the beam that lies on the field side.
            EXPECT_GT(w.Lit(300, 0, 319, 479), 0);
        }
    }
}

TEST(BeamShape, EbStealthHidesBeams) {
    ShotWorld w;
    // With this value in ExtraFlagsB, an update draws no beam pixels at all.
    w.g.ExtraFlagsB = 16;
    FixedBeam(w, 100, 100, 20, 0, 90);
    w.g.UpdateBeams();
    EXPECT_EQ(w.Lit(0, 0, 479, 479), 0);
}

TEST(BeamOwner, FollowsItsOwnerAndEndsWhenTheSlotIsFreed) {
    ShotWorld w;
    // Owner 3 in SpawnBeam names this EnemyTable slot, and the beam's offset (0, 24) is added to
    // the enemy's position: (100, 50) becomes (100, 74).
    EnemyRecord& pod = w.Enemy(3, 100, 50);
    w.g.SpawnBeam(0, 0, 3, 0, 24, 20, 10, 90);
    w.g.UpdateBeams();
    EXPECT_EQ(w.g.BeamTable[0].X, 100);
    EXPECT_EQ(w.g.BeamTable[0].Y, 74);
    pod.X = 140;
    pod.DeathTimer = 5; // exploding: the beam goes on
    w.g.UpdateBeams();
    EXPECT_EQ(w.g.BeamTable[0].X, 140);
    EXPECT_TRUE(w.g.BeamTable[0].Active);
    // Only a freed slot ends an owned beam; an exploding owner (DeathTimer 5) still carried its
    // beam.
    pod.Active = false;
    w.g.UpdateBeams();
    EXPECT_FALSE(w.g.BeamTable[0].Active);
    EXPECT_EQ(w.g.BeamCount, 0);
    EXPECT_EQ(w.Lit(0, 0, 479, 479), 0);
}

TEST(BeamOwner, BossBeamsFollowTheBossAndAllEndOnCancel) {
    ShotWorld w;
    // Owner 16 follows Boss and owner 17 follows ExtraBoss. Beam 0 lands at 155 - 40 = 115 and 120
    // + 30 = 150.
    w.g.Boss = BossRecord{155, 120, 0, 0, 240, 224, 0, 0, 0, 0, 100, true};
    w.g.ExtraBoss = BossRecord{60, 80, 0, 0, 48, 48, 0, 0, 0, 0, 100, true};
    w.g.SpawnBeam(0, 0, 16, -40, 30, 20, 10, 90);
    w.g.SpawnBeam(0, 0, 17, 0, 0, 20, 10, 90);
    FixedBeam(w, 250, 0, 10, 0, 20);
    w.g.UpdateBeams();
    EXPECT_EQ(w.g.BeamTable[0].X, 115);
    EXPECT_EQ(w.g.BeamTable[0].Y, 150);
    EXPECT_EQ(w.g.BeamTable[1].X, 60);
    EXPECT_EQ(w.g.BeamTable[2].X, 250);
    // Cancelling ends owned and unowned beams alike, including the fixed one at 250, and clears
    // the flag again.
    w.g.CancelBeams = true;
    w.g.UpdateBeams();
    EXPECT_EQ(w.g.BeamCount, 0);
    EXPECT_FALSE(w.g.CancelBeams);
    EXPECT_EQ(w.Lit(0, 0, 479, 479), 0);
}

TEST(BeamHitsPlayer, DiscAndColumn) {
    struct Case {
        const char* what;
        int age, dx, dy; // ship relative to the origin (100, 100); R 20, C 10, D 90
        bool hit;
        int specialShip = -1;
    };
    // Hits need the ship strictly inside the shape. The charging disc at age 5 has radius 10, so
    // dx 9 hits and dx 10 misses. The full disc has radius 20, so (14, -14), about 19.8 away,
    // hits, while (0, -20) misses. The column's half-width of 20 lets dx 19 hit and dx 20 miss.
    const Case cases[] = {
        {"charging disc", 5, 9, 0, true},
        {"outside the charging disc", 5, 10, 0, false},
        {"charging: no column yet", 5, 0, 200, false},
        {"full disc", 40, 14, -14, true},
        {"above the origin, outside the disc", 40, 0, -20, false},
        {"in the column", 40, 19, 300, true},
        {"beside the column", 40, 20, 300, false},
        {"fading column", 85, 9, 300, true},
        {"outside the fading column", 85, 10, 300, false},
        {"ship 2's aura protects", 40, 0, 200, false, 2},
        {"ship 1's blast does not", 40, 0, 200, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShotWorld w;
        w.g.Lives = 3;
        w.g.Player.X = static_cast<int16_t>(100 + c.dx);
        w.g.Player.Y = static_cast<int16_t>(100 + c.dy);
        // SpecialTimer 5 makes the chosen ship's special active while the beam is checked.
        if (c.specialShip >= 0) {
            w.g.Player.ShipType = static_cast<int16_t>(c.specialShip);
            w.g.SpecialTimer = 5;
        }
        const int k = FixedBeam(w, 100, 100, 20, 10, 90);
        // UpdateBeams raises Age by one, so starting one lower places the hit check at the case's
        // age.
        w.g.BeamTable[k].Age = static_cast<int16_t>(c.age - 1);
        w.g.UpdateBeams();
        // StateTimer 1 marks the ship as hit; 0 means the beam passed it by.
        EXPECT_EQ(w.g.Player.StateTimer, c.hit ? 1 : 0);
    }
}

} // namespace
