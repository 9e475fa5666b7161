#include <fstream>
#include <iterator>

#include "MenuDriver.h"
#include "core/Achievements.h"

namespace {

// A normal game in the given stage loses its last life; runs until the continue screen's count
// has begun (the ranking and name entry before it have passed).
void LoseLastLife(MenuDriver& d, int stage, int ship = 0) {
    Game& g = d.g;
    ASSERT_TRUE(d.Start());
    StartGame(g, ship);
    g.StageNumber = static_cast<int16_t>(stage);
    g.Score = 123450;
    g.Lives = 0;
    g.Player.PowerLevel = 2;
    g.ErasedShots = 9;
    g.PodBonus = false;
    g.PlayerDeath();
    // The score makes a place in the empty lists: the name is entered before the offer.
    ASSERT_TRUE(d.RunUntil("name entry", 10));
    g.RunOneFrame();
    d.Type(Key::Z, 4);
    for (int i = 0; i < 10 && !(d.Screen() == "continue" && g.Continue.CountFrame > 0); ++i) g.RunOneFrame();
    ASSERT_EQ(d.Screen(), "continue");
}

uint8_t SavedUnlockFlags(const Game& g) {
    std::ifstream in(g.RecordPath, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size() == 843 ? static_cast<uint8_t>(bytes[480]) : 0;
}

bool SlotShowsFace(const Game& g, int slot, int face) {
    for (int y = 0; y < 80; y += 7)
        for (int x = 0; x < 80; x += 7)
            if (g.Picture1.Pixel(120 + 80 * slot + x, 120 + y) != g.PicKao.Pixel(80 * face + x, y))
                return false;
    return true;
}

} // namespace

// Taking the offer restarts the stage with a fresh score; in stage 1 that is a new game.
TEST(ContinueScreen, AcceptRestartsTheStageAndStageOneAsANewGame) {
    for (const int stage : {1, 4}) {
        MenuDriver d;
        Game& g = d.g;
        LoseLastLife(d, stage);
        EXPECT_EQ(d.LastTrack(), "cont.mid");
        d.Type(Key::Z);
        EXPECT_EQ(g.Continue.AcceptTimer, 2);
        int frames = 0;
        while (d.Screen() == "continue" && frames < 400) {
            g.RunOneFrame();
            ++frames;
        }
        EXPECT_EQ(frames, 149) << "the offer ends when its timer reaches 150";
        EXPECT_EQ(d.Screen(), "play");
        EXPECT_EQ(g.StageNumber, stage);
        EXPECT_EQ(g.StagePhase, Phase::Stage);
        EXPECT_EQ(g.Score, 0);
        EXPECT_EQ(g.Lives, 3);
        EXPECT_EQ(g.Player.PowerLevel, 0);
        EXPECT_EQ(g.ErasedShots, 0);
        EXPECT_TRUE(g.ContinueUsed);
        EXPECT_EQ(g.PodBonus, stage == 1) << "only a new game starts the pod chase afresh";
        EXPECT_EQ(g.PicKao.Width(), 0) << "the faces are unloaded";
    }
}

// While the offer is open the window shows which key takes it and which hurries the count (over
// the picture, never in it); taken, the hint goes.
TEST(ContinueScreen, TheWindowShowsTheKeysWhileTheOfferIsOpen) {
    MenuDriver d;
    Game& g = d.g;
    LoseLastLife(d, 2);
    EXPECT_EQ(d.t.host.KeyHint, g.Words(WindowText::ContinueHint));
    EXPECT_FALSE(d.t.host.KeyHint.empty());
    d.Type(Key::Z);
    EXPECT_EQ(d.t.host.KeyHint, "");
}

// Left alone, the count runs 9 .. 0 at 75 frames a digit; then game over, and the title.
TEST(ContinueScreen, CountdownRunsOutIntoGameOverAndTheTitle) {
    MenuDriver d;
    Game& g = d.g;
    LoseLastLife(d, 3);
    int frames = 1;
    while (d.Screen() == "continue" && frames < 2000) {
        g.RunOneFrame();
        ++frames;
        if (frames == 74 || frames == 75) {
            EXPECT_EQ(g.Continue.CountDigit, frames == 74 ? 10 : 9);
        }
    }
    EXPECT_EQ(frames, 751) << "ten steps, and the frame that sees the end";
    ASSERT_EQ(d.Screen(), "game over");
    g.RunOneFrame();
    EXPECT_EQ(d.LastTrack(), "over.mid");
    EXPECT_EQ(g.Screens.Current()->PaceMs(g), 40);
    g.UnlockFlags |= UnlockA::GameCleared; // so the save at the end shows
    frames = 1;
    while (d.Screen() == "game over" && frames < 500) {
        g.RunOneFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 131);
    EXPECT_EQ(d.Screen(), "title");
    EXPECT_EQ(SavedUnlockFlags(g) & UnlockA::GameCleared, UnlockA::GameCleared)
        << "game over saves the record";
}

// Cancel does nothing in the count's first step; after it, each cancel skips a digit, and
// cancelling down to 0 refuses the offer.
TEST(ContinueScreen, CancelHurriesTheCountButNotItsFirstStep) {
    MenuDriver d;
    Game& g = d.g;
    LoseLastLife(d, 2);
    d.Type(Key::X);
    EXPECT_EQ(g.Continue.CountDigit, 10);
    while (g.Continue.CountDigit == 10) g.RunOneFrame();
    d.Type(Key::X, 2);
    EXPECT_EQ(g.Continue.CountDigit, 7);
    EXPECT_EQ(g.Continue.CountFrame, 1);
    d.Type(Key::X, 7);
    EXPECT_EQ(d.Screen(), "game over");
    EXPECT_EQ(g.StageNumber, 2) << "nothing restarted";
}

// Taking the offer once the other three ships have cleared the game brings in the fourth pilot:
// every slot locks onto that face, the unlock is saved, and the stage restarts with ship 3.
TEST(ContinueScreen, TheFourthPilotJoinsOnceTheOtherShipsHaveCleared) {
    MenuDriver d;
    Game& g = d.g;
    LoseLastLife(d, 2, 1);
    g.UnlockFlags = UnlockA::FirstShipsCleared;
    d.Type(Key::Z);
    EXPECT_EQ(g.UnlockFlags & UnlockA::FourthShip, UnlockA::FourthShip);
    EXPECT_EQ(SavedUnlockFlags(g) & UnlockA::FourthShip, UnlockA::FourthShip);
    EXPECT_EQ(g.Player.ShipType, 3);
    while (g.Continue.AcceptTimer < 105) g.RunOneFrame(); // the last burst has gone
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(SlotShowsFace(g, slot, 3)) << slot;
    ASSERT_TRUE(d.RunUntil("play", 200));
    EXPECT_EQ(g.Player.ShipType, 3);
    EXPECT_EQ(g.Player.SpriteX, 32);
    EXPECT_EQ(g.Player.SpriteY, 192);
}

// Decide on the game-over screen goes to the title at once.
TEST(GameOverScreen, DecideGoesStraightToTheTitle) {
    MenuDriver d;
    Game& g = d.g;
    ASSERT_TRUE(d.Start());
    g.RunGameOverScreen();
    g.RunOneFrame();
    ASSERT_EQ(d.Screen(), "game over");
    d.Type(Key::Z);
    EXPECT_EQ(d.Screen(), "title");
    EXPECT_LT(g.GameOver.OverStep, 5);
}
