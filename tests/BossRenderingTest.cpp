/*
 * Each test puts a boss record into a chosen state, draws it onto Picture1 and counts the lit
 * pixels. Columns 0 to 319 are the play field and 320 to 479 the panel. Look holds one case,
 * Prepare applies it to the stage boss or extra boss record, and Paint runs the matching draw or
 * erase routine. The first test draws and then erases each case. It checks that the draw paints
 * something only where expected, never touches the panel, and that the erase leaves all 480
 * columns black.
 */
#include "BossTestSupport.h"
#include "core/ExtraOptions.h"

namespace {

// Any pixel value other than 0 counts as lit. Every one of the 480 rows is scanned across columns
// x1 to x2, ends included.
int LitPixels(const Game& g, int x1, int x2) {
    int n = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = x1; x <= x2; ++x) n += g.Picture1.Pixel(x, y) != 0;
    return n;
}

struct Look {
    const char* name;
    int stage, phase;
    bool active;
    int countdown, timer, x, y;
    // A size of 0 leaves Width and Height as set up. Any other value sets both, so the record is
    // square.
    int size;       // 0: the record's own size
    bool drawsSome; // false where the case draws nothing at all
};

// Puts the record of the phase into the state of the case, with its picture loaded.
BossRecord& Prepare(BossFight& f, const Look& c) {
    // Stage boss cases use f.g.Boss as BossFight set it up. Other phases set StagePhase and call
    // SetUpExtraBoss, and only the ExtraBoss phase also loads the boss sheet.
    if (c.phase != Phase::StageBoss) {
        f.g.StagePhase = static_cast<int16_t>(c.phase);
        f.g.SetUpExtraBoss();
        if (c.phase == Phase::ExtraBoss) f.g.LoadBossSheet();
    }
    // The returned reference is the record the case's fields were written into.
    BossRecord& b = c.phase == Phase::StageBoss ? f.g.Boss : f.g.ExtraBoss;
    b.Active = c.active;
    b.Countdown = static_cast<int16_t>(c.countdown);
    b.Timer = static_cast<int16_t>(c.timer);
    b.X = static_cast<int16_t>(c.x);
    b.Y = static_cast<int16_t>(c.y);
    if (c.size) b.Width = b.Height = static_cast<int16_t>(c.size);
    return b;
}

void Paint(Game& g, int phase, bool draw) {
    if (phase == Phase::StageBoss)
        draw ? g.DrawBossSprite() : g.EraseBossSprite();
    else
        draw ? g.DrawExtraBossSprite() : g.EraseExtraBossSprite();
}

} // namespace

// The play field is never cleared: whatever a draw pass paints, the erase pass of the next frame
// (the same record) must paint black again, and nothing may land on the panel.
TEST(BossRendering, DrawThenEraseLeavesTheFieldBlack) {
    // Each row gives stage, phase, active flag, countdown, timer, x, y, size and drawsSome.
    // Several cases are placed near x 300 so the drawing runs up against the panel edge.
    const Look cases[] = {
        {"spider waving in", 1, 2, false, 40, 0, 155, 60, 0, true},
        {"spider fighting, cut at the panel", 1, 2, true, 0, 5, 300, 200, 0, true},
        {"spider dying, still drawn", 1, 2, true, 30, 5, 155, 136, 0, true},
        {"first death disc", 1, 2, true, 61, 5, 155, 136, 0, true},
        {"last death disc, near the panel", 1, 2, true, 89, 5, 290, 136, 0, true},
        {"eye mesh and pupil", 2, 2, false, 20, 400, 155, 120, 0, true},
        {"eye travelling unseen: the pupil alone", 2, 2, false, 64, 400, 240, 380, 0, true},
        {"tentacles sweeping up", 3, 2, false, 30, 0, 180, 480, 0, true},
        {"tentacles, last sweep frame", 3, 2, false, 2, 0, 180, 480, 0, true},
        {"death, flash only", 4, 2, false, 45, 0, 155, 120, 0, false},
        {"death inside the flash", 4, 2, false, 30, 0, 155, 120, 0, true},
        {"death drawn in the flash", 4, 2, false, 10, 0, 155, 120, 0, true},
        {"death shrinking, disc", 4, 2, false, 50, 251, 155, 300, 0, true},
        {"death growing, disc and picture", 4, 2, false, 20, 721, 155, 120, 0, true},
        {"death core form", 4, 2, true, 0, 300, 300, 200, 64, true},
        {"renoir waving in", 5, 2, false, 33, 0, 155, 155, 0, true},
        {"renoir torn", 5, 2, false, 40, 360, 155, 155, 0, true},
        {"renoir sheared", 5, 2, false, 3, 1051, 155, 155, 0, true},
        {"r s f entering", 6, 2, false, 20, 0, 160, 40, 0, true},
        {"pod growing in", 1, 4, false, 40, 0, 150, 100, 0, true},
        {"pod growing in at the panel", 1, 4, false, 10, 0, 312, 100, 0, true},
        {"pod climbing", 1, 4, true, 0, 0, 310, 60, 0, true},
        {"extra boss coming down", 2, 5, false, 30, 0, 155, -20, 0, true},
        {"extra boss fighting", 4, 5, true, 0, 0, 280, 200, 0, true},
        {"extra boss dying, disc", 1, 5, true, 61, 0, 155, 120, 0, true},
        {"battleship dying, disc", 6, 5, true, 85, 0, 160, 60, 0, true},
    };
    for (const Look& c : cases) {
        SCOPED_TRACE(c.name);
        BossFight f(c.stage);
        Prepare(f, c);
        // Back colour 0 is the black that the erase pass must restore and that LitPixels treats as
        // unlit.
        f.g.Picture1.SetBackColour(0);
        Paint(f.g, c.phase, true);
        EXPECT_EQ(LitPixels(f.g, 0, 319) > 0, c.drawsSome);
        EXPECT_EQ(LitPixels(f.g, 320, 479), 0);
        Paint(f.g, c.phase, false);
        // Erasing uses the same record state as the draw, and the check covers both the field and
        // the panel.
        EXPECT_EQ(LitPixels(f.g, 0, 479), 0);
    }
}

TEST(BossRendering, DeathDiscGrowsTwoPixelsAFrame) {
    BossFight f(1);
    const Look dying = {"", 1, 2, true, 89, 5, 155, 200, 0, true};
    Prepare(f, dying);
    f.g.Picture1.SetBackColour(0);
    f.g.DrawBossSprite();
    // At countdown 89 the white edge of the disc reaches 57 pixels right of the centre, while the
    // pixel at 60 is still black.
    EXPECT_EQ(f.g.Picture1.Pixel(155 + 57, 200), RGB(255, 255, 255));
    EXPECT_EQ(f.g.Picture1.Pixel(155 + 60, 200), 0u);
}

TEST(BossRendering, BossStealthHidesTheBossesButNotThePod) {
    const Look cases[] = {
        {"stage boss", 1, 2, true, 0, 5, 155, 136, 0, false},
        {"extra boss", 1, 5, true, 0, 0, 155, 120, 0, false},
        {"escaping pod", 1, 4, true, 0, 0, 155, 120, 0, true},
    };
    for (const Look& c : cases) {
        SCOPED_TRACE(c.name);
        BossFight f(c.stage);
        // The flag is set before Prepare and kept through the draw. The stage boss and extra boss
        // then draw nothing, while the phase 4 pod is still drawn.
        f.g.ExtraFlagsB = ExtraB::BossStealth;
        Prepare(f, c);
        f.g.Picture1.SetBackColour(0);
        Paint(f.g, c.phase, true);
        EXPECT_EQ(LitPixels(f.g, 0, 319) > 0, c.drawsSome);
    }
}
