#include "MenuDriver.h"

namespace {

// From a fresh start: skip the title's reveal and choose GAME START.
void ToShipSelection(MenuDriver& d, uint8_t unlockFlags = 0) {
    ASSERT_TRUE(d.Start(unlockFlags));
    d.Type(Key::Z, 2);
    ASSERT_EQ(d.Screen(), "ship selection");
}

bool RightArrowShows(const Game& g) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (g.Picture1.Pixel(310 + x, 174 + y) != g.PicChr.Pixel(32 + x, 128 + y)) return false;
    return true;
}

} // namespace

// Every visit opens on ship 1; left and right stop at the ends, the fourth ship only once it is
// unlocked; deciding starts a new game with the chosen ship.
TEST(ShipSelection, OpensOnShipOneAndStopsAtTheLastShipUnlocked) {
    for (const bool fourth : {false, true}) {
        MenuDriver d;
        Game& g = d.g;
        ToShipSelection(d, fourth ? 64 : 0);
        EXPECT_EQ(g.ShipSelect.SelectedShip, 1);
        EXPECT_EQ(d.LastTrack(), "csel.mid");

        d.Type(Key::Left, 3);
        EXPECT_EQ(g.ShipSelect.SelectedShip, 0);
        d.Type(Key::Right, 5);
        const int last = fourth ? 3 : 2;
        EXPECT_EQ(g.ShipSelect.SelectedShip, last);
        EXPECT_FALSE(RightArrowShows(g)) << "no right arrow on the last ship";
        d.Type(Key::Left);
        EXPECT_TRUE(RightArrowShows(g));
        EXPECT_EQ(g.ShipSelect.ShipAnim, 2) << "a new choice starts its animation again (two frames ago)";

        d.Type(Key::Z);
        EXPECT_EQ(d.Screen(), "play");
        EXPECT_EQ(g.Player.ShipType, last - 1);
        EXPECT_EQ(g.StageNumber, 1);
        EXPECT_EQ(g.StagePhase, Phase::Stage);
        EXPECT_FALSE(g.ContinueUsed);
        EXPECT_EQ(g.PicKao.Width(), 0) << "the faces are unloaded";
    }
}

// X, Esc and Shift go back to the title, keeping the highlighted ship; the next visit opens on
// ship 1 again.
TEST(ShipSelection, CancelGoesBackToTheTitleKeepingTheShip) {
    for (const int key : {Key::X, Key::Escape, Key::Shift}) {
        MenuDriver d;
        Game& g = d.g;
        ToShipSelection(d);
        d.Type(Key::Right);
        d.Type(key);
        EXPECT_EQ(d.Screen(), "title") << key;
        EXPECT_EQ(g.Player.ShipType, 2) << key;
        EXPECT_EQ(g.StagePhase, Phase::NoGame) << key;
        g.RunOneFrame();
        d.Type(Key::Z, 2);
        ASSERT_EQ(d.Screen(), "ship selection") << key;
        EXPECT_EQ(g.ShipSelect.SelectedShip, 1) << key;
        // The key that went back is not a pause or a quit in the game that follows.
        d.Type(Key::Z);
        ASSERT_EQ(d.Screen(), "play") << key;
        g.RunOneFrame();
        EXPECT_FALSE(g.Paused) << key;
    }
}
