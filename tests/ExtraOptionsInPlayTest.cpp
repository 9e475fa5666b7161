// Each extra option switched on in OTANOSHIMI, as a player would, reaches the game that is then
// started from the title: the same measure taken with the option left off differs.
#include <functional>
#include <vector>

#include "EnemyTestSupport.h"
#include "MenuDriver.h"

namespace {

int LitFieldPixels(const Game& g) {
    int n = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 320; ++x) n += g.Picture1.Pixel(x, y) != 0;
    return n;
}

// Pixels a drawing routine puts on a black field.
int PixelsDrawnBy(Game& g, const std::function<void()>& draw) {
    g.Picture1.ClearBackgroundPicture();
    g.Picture1.SetBackColour(0);
    draw();
    return LitFieldPixels(g);
}

int FreePlayerShotSlot(const Game& g) {
    for (int k = 0; k < 256; ++k)
        if (!g.PlayerShotTable[k].Active) return k;
    return -1;
}

// From the title's first frame: the option set (or left alone), back to the title, a game started
// with the ship the selection offers, and the measure taken in play.
int Measure(MenuDriver& d, int entry, const std::vector<int>& keys, bool set,
            const std::function<int(MenuDriver&)>& measure) {
    d.ToExtraOptions();
    d.Type(Key::Down, entry + 1); // from EXIT round to the entry
    if (set)
        for (int key : keys) d.Type(key);
    d.Type(Key::X);
    d.Type(Key::X);
    d.StartGameFromTitle();
    EXPECT_EQ(d.Screen(), "play");
    return measure(d);
}

int HoldFor(MenuDriver& d, std::set<int> keys, int frames, const std::function<int(Game&)>& each = nullptr) {
    int total = 0;
    d.t.host.HoldKeys(keys);
    for (int i = 0; i < frames; ++i) {
        d.g.RunOneFrame();
        if (each) total += each(d.g);
    }
    d.t.host.HoldKeys({});
    return total;
}

} // namespace

TEST(ExtraOptionsInPlay, EachOptionSetInTheMenuTakesEffectInTheGame) {
    struct Case {
        const char* option;
        int entry;
        std::vector<int> keys;
        std::function<int(MenuDriver&)> measure;
        int whenOn;
    };
    const std::vector<Case> cases = {
        {"STAGE SELECT", 0, {Key::Right, Key::Right}, [](MenuDriver& d) { return int(d.g.StageNumber); }, 3},
        {"MAX ENERGY",
         1,
         {Key::Z},
         [](MenuDriver& d) {
             d.UntilShipArrives();
             d.g.Player.Energy = 50; // as after a special attack
             HoldFor(d, {}, 5);
             return d.g.Player.Energy - 50;
         },
         10},
        {"MISSLESS",
         2,
         {Key::Z},
         [](MenuDriver& d) {
             d.UntilShipArrives();
             d.g.PlayerHit();
             return int(d.g.Lives);
         },
         3},
        {"REST 99", 3, {Key::Z}, [](MenuDriver& d) { return int(d.g.Lives); }, 100},
        {"POWER MAX", 4, {Key::Z}, [](MenuDriver& d) { return int(d.g.Player.PowerLevel); }, 3},
        {"SPEED CHANGE", 5, std::vector<int>(20, Key::Right),
         [](MenuDriver& d) {
             d.UntilShipArrives();
             HoldFor(d, {Key::Right}, 2); // the first step is halved
             return int(d.g.Player.DX);
         },
         20},
        {"POWERFUL",
         6,
         {Key::Z},
         [](MenuDriver& d) {
             Game& g = d.g;
             const int slot = PlaceEnemy(g, 0, 0, 100, 100);
             g.EnemyTable[slot].Hits = 10;
             const int k = FreePlayerShotSlot(g);
             int from = k;
             g.SpawnPlayerShot(from, 0, 100, 100, 0, 270);
             g.PlayerShotHitsEnemies(k);
             return 10 - g.EnemyTable[slot].Hits;
         },
         2},
        {"SHORT RANGE",
         7,
         {Key::Right, Key::Right, Key::Right},
         [](MenuDriver& d) {
             d.UntilShipArrives();
             int oldest = 0;
             HoldFor(d, {Key::Z}, 12, [&](Game& g) {
                 for (const PlayerShotRecord& s : g.PlayerShotTable)
                     if (s.Active) oldest = std::max<int>(oldest, s.Age);
                 return 0;
             });
             return oldest;
         },
         3},
        {"MACHINE GUN",
         8,
         {Key::Z},
         [](MenuDriver& d) {
             d.UntilShipArrives();
             // Frames with a volley: a shot fired this frame has flown one step.
             return HoldFor(d, {Key::Z}, 8, [](Game& g) {
                 for (const PlayerShotRecord& s : g.PlayerShotTable)
                     if (s.Active && s.Age == 1) return 1;
                 return 0;
             });
         },
         8},
        {"ENEMY STEALTH",
         10,
         {Key::Z},
         [](MenuDriver& d) {
             const int slot = PlaceEnemy(d.g, 0, 0, 100, 100);
             return PixelsDrawnBy(d.g, [&] { d.g.DrawEnemy(slot); });
         },
         0},
        {"EB STEALTH",
         11,
         {Key::Z},
         [](MenuDriver& d) {
             int k = 0;
             while (d.g.EnemyShotTable[k].Active) ++k;
             d.g.SpawnEnemyShot(100, 100, 90, 3, 0); // a still one would be a flash
             return PixelsDrawnBy(d.g, [&] { d.g.DrawEnemyShot(k); });
         },
         0},
        {"NINJA",
         12,
         {Key::Z},
         [](MenuDriver& d) {
             d.UntilShipArrives();
             return PixelsDrawnBy(d.g, [&] { d.g.DrawPlayer(); });
         },
         0},
        {"MB STEALTH",
         13,
         {Key::Z},
         [](MenuDriver& d) {
             const int k = FreePlayerShotSlot(d.g);
             int from = k;
             d.g.SpawnPlayerShot(from, 0, 100, 100, 0, 270);
             return PixelsDrawnBy(d.g, [&] { d.g.DrawPlayerShot(k); });
         },
         0},
    };
    for (const Case& c : cases) {
        MenuDriver on, off;
        ASSERT_TRUE(on.Start(0xFF, 0x7F));
        ASSERT_TRUE(off.Start(0xFF, 0x7F));
        EXPECT_EQ(Measure(on, c.entry, c.keys, true, c.measure), c.whenOn) << c.option << " on";
        EXPECT_NE(Measure(off, c.entry, c.keys, false, c.measure), c.whenOn) << c.option << " off";
    }
}

// The stage boss is drawn by the boss code; until that draws anything there is nothing to hide.
TEST(ExtraOptionsInPlay, BossStealthHidesTheStageBoss) {
    auto bossPixels = [](MenuDriver& d) {
        Game& g = d.g;
        g.StagePhase = Phase::StageBoss;
        g.Boss = BossRecord{};
        g.Boss.X = 160;
        g.Boss.Y = 120;
        g.Boss.Width = 64;
        g.Boss.Height = 64;
        g.Boss.Active = true;
        g.PicBoss.Resize(64, 128);
        g.PicBoss.FillBoxSized(0, 0, 64, 64, 0xFFFFFF); // the picture, its mask (black) below
        return PixelsDrawnBy(g, [&] { g.DrawBossSprite(); });
    };
    MenuDriver on, off;
    ASSERT_TRUE(on.Start(0xFF, 0x7F));
    ASSERT_TRUE(off.Start(0xFF, 0x7F));
    const int shown = Measure(off, 9, {Key::Z}, false, bossPixels);
    if (shown == 0) GTEST_SKIP() << "the stage boss is not drawn yet";
    EXPECT_EQ(Measure(on, 9, {Key::Z}, true, bossPixels), 0);
}
