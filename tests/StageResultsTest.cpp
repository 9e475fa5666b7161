#include <string>
#include <vector>

#include "PlayerTestSetup.h"

namespace {

// The glyph whose test colour is at (x, y), or -1. Bitmap text is placed by the centre of its
// first character, so (x, y) of a DrawText call tells which text starts there.
int GlyphAt(const Game& g, int x, int y) {
    for (int glyph = 0; glyph < 40; ++glyph)
        if (g.Picture1.Pixel(x, y) == GlyphColour(glyph)) return glyph;
    return -1;
}
int Glyph(char c) {
    return c == ' ' ? 29 : c >= '0' && c <= '9' ? 30 + (c - '0') : c - 'A';
}

constexpr uint32_t kBannerColour = RGB(250, 120, 0);

// A stage running with test art and a quiet field: no stars, no timeline, the ship parked
// bottom right and in control.
void QuietStage(Game& g, int ship = 0) {
    ASSERT_TRUE(g.StartUp());
    StartGame(g, ship);
    PaintTestSprites(g);
    g.PicStr.FillBoxSized(0, 192, 312, 48, kBannerColour);
    g.PicStr.FillBoxSized(0, 240, 312, 48, 0);
    g.BackgroundOff = true;
    g.ScriptIndex = -1;
    g.Player.X = 300;
    g.Player.Y = 460;
    g.Player.StateTimer = 0;
    g.Player.Arrived = true;
    g.Picture1.Clear();
}

void RunUntilFrame(Game& g, int frame) {
    for (int i = 0; i < 1000 && g.FrameCounter < frame; ++i) g.RunOneFrame();
}

bool BannerShows(const Game& g) {
    return g.Picture1.Pixel(160, 124) == kBannerColour;
}

} // namespace

// The tally's rows and what they pay: conditional rows close up under the fixed ones, and the
// destroy rate is worked out in single precision.
TEST(StageResults, TallyRowsAndAwards) {
    struct Case {
        const char* what;
        int appeared, destroyed, combo;
        bool noMiss, pod;
        int32_t destroyBonus, total;
        std::string rows; // first letters of the conditional rows, top down from y 238
    };
    const Case cases[] = {
        {"every bonus but the last row", 20, 17, 12, true, true, 8500, 8500 + 600 + 40000, "NM"},
        {"MITCHAM BONUS alone moves up", 100, 29, 0, false, true, 2900, 2900 + 20000, "M"},
        {"GENOCIDE under NO MISS", 10, 10, 3, true, false, 10000, 10000 + 150 + 20000 + 30000, "NG"},
        {"BLOODLESS: no enemy at all", 0, 0, 0, false, false, 0, 100000, "B"},
        {"BLOODLESS under both", 5, 0, 7, true, true, 0, 350 + 40000 + 100000, "NMB"},
        {"nothing conditional", 3, 2, 1, false, false, 6600, 6600 + 50, ""},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.game;
        QuietStage(g);
        g.StagePhase = Phase::StageCleared;
        g.FrameCounter = 0;
        g.Score = 0;
        g.EnemiesAppeared = static_cast<int16_t>(c.appeared);
        g.EnemiesDestroyed = static_cast<int16_t>(c.destroyed);
        g.MaxCombo = static_cast<int16_t>(c.combo);
        g.NoMissStage = c.noMiss;
        g.PodBonus = c.pod;

        RunUntilFrame(g, 30);
        EXPECT_EQ(g.Score, 0) << c.what << ": nothing is paid before frame 30";
        RunUntilFrame(g, 31);
        EXPECT_EQ(g.Score, c.destroyBonus) << c.what;
        RunUntilFrame(g, 121);
        EXPECT_EQ(GlyphAt(g, 20, 400), -1) << c.what << ": no TOTAL before frame 121";
        RunUntilFrame(g, 125);
        EXPECT_EQ(g.Score, c.total) << c.what;
        EXPECT_EQ(g.StageBonus, c.total) << c.what;

        EXPECT_EQ(GlyphAt(g, 20, 50), Glyph('S')) << c.what;
        EXPECT_EQ(GlyphAt(g, 20, 138), Glyph('D')) << c.what;
        EXPECT_EQ(GlyphAt(g, 20, 188), Glyph('C')) << c.what;
        for (size_t row = 0; row <= c.rows.size(); ++row) {
            const int expected = row < c.rows.size() ? Glyph(c.rows[row]) : -1;
            EXPECT_EQ(GlyphAt(g, 20, 238 + 50 * static_cast<int>(row)), expected)
                << c.what << ", row " << row;
        }
        EXPECT_EQ(GlyphAt(g, 20, 400), Glyph('T')) << c.what;
    }
}

// The stage title shows for the first 100 frames of stages 1 to 5 of a normal game only.
TEST(StageBanners, StageTitleOnlyInNormalStagesOneToFive) {
    struct Case {
        int mode, stage;
        bool shown;
    };
    for (const Case c : {Case{0, 1, true}, Case{0, 5, true}, Case{0, 6, false}, Case{1, 1, false}}) {
        TestGame t;
        Game& g = t.game;
        ASSERT_TRUE(g.StartUp());
        g.Player.ShipType = 0;
        g.GameMode = static_cast<uint8_t>(c.mode);
        g.StartStage = static_cast<int16_t>(c.stage);
        g.StageNumber = 0;
        g.NextStage();
        PaintTestSprites(g);
        g.BackgroundOff = true;
        g.ScriptIndex = -1;
        g.Picture1.Clear();
        RunUntilFrame(g, 99);
        EXPECT_EQ(GlyphAt(g, 80, 100) == Glyph('S'), c.shown) << "mode " << c.mode << " stage " << c.stage;
        EXPECT_EQ(GlyphAt(g, 80 + 6 * 24, 100), c.shown ? Glyph('0' + c.stage) : -1);
        RunUntilFrame(g, 101);
        EXPECT_EQ(GlyphAt(g, 80, 100), -1) << "gone at frame 100";
    }
}

// The warning sounds at its frame, shows the banner from the next, the boss's name 40 frames
// later, and is gone 99 frames after it began.
TEST(StageBanners, BossWarningComesAndGoes) {
    TestGame t;
    Game& g = t.game;
    QuietStage(g);
    g.WarningFrame = 150;
    const auto warnings = [&] {
        int n = 0;
        for (const auto& s : t.host.Audio.SoundStarts) n += s.Data == g.WarnSound.data();
        return n;
    };
    RunUntilFrame(g, 150);
    EXPECT_EQ(warnings(), 0);
    RunUntilFrame(g, 151);
    EXPECT_EQ(warnings(), 1);
    EXPECT_FALSE(BannerShows(g)) << "the banner starts the frame after the sound";
    RunUntilFrame(g, 152);
    EXPECT_TRUE(BannerShows(g));
    EXPECT_EQ(GlyphAt(g, 20, 160), -1);
    RunUntilFrame(g, 192);
    EXPECT_EQ(GlyphAt(g, 20, 160), Glyph('T')) << "THE SPIDER";
    EXPECT_EQ(GlyphAt(g, 60, 190), Glyph('I'));
    EXPECT_EQ(GlyphAt(g, 20, 220), Glyph('A'));
    RunUntilFrame(g, 249);
    EXPECT_TRUE(BannerShows(g));
    RunUntilFrame(g, 250);
    EXPECT_FALSE(BannerShows(g));
    for (int y : {160, 190, 220}) EXPECT_EQ(GlyphAt(g, y == 190 ? 60 : 20, y), -1);
    EXPECT_EQ(warnings(), 1);
}

// The extra boss's warning names the pod or the battleship and goes when its entry is one frame
// from its end.
TEST(StageBanners, ExtraBossWarningNamesItsBoss) {
    struct Case {
        int stage;
        char title, name; // first letters of the two lines
    };
    for (const Case c : {Case{1, 'E', 'M'}, Case{6, 'U', 'H'}}) {
        TestGame t;
        Game& g = t.game;
        QuietStage(g);
        g.StageNumber = static_cast<int16_t>(c.stage);
        g.StagePhase = Phase::ExtraBoss;
        g.ExtraBoss.Active = false;
        g.ExtraBoss.Countdown = 30;
        g.EraseBanners();
        g.DrawBannersAndResults();
        EXPECT_TRUE(BannerShows(g)) << c.stage;
        EXPECT_EQ(GlyphAt(g, 20, 160), Glyph(c.title)) << c.stage;
        EXPECT_EQ(GlyphAt(g, 20, 200), Glyph(c.name)) << c.stage;
        g.ExtraBoss.Countdown = 1;
        g.EraseBanners();
        g.DrawBannersAndResults();
        EXPECT_FALSE(BannerShows(g)) << c.stage;
        EXPECT_EQ(GlyphAt(g, 20, 160), -1) << c.stage;
        EXPECT_EQ(GlyphAt(g, 20, 200), -1) << c.stage;
    }
}
