// The continue offer after the last life: a count from 9 to 0 under three spinning pilot faces.
// Taking it locks the faces one by one, each in a burst of debris, and the ship flies off before
// the stage restarts; letting it run out ends the game. Taking it is also the one place where
// the fourth ship can be unlocked.
#include "core/Achievements.h"
#include "core/Game.h"
#include "core/Numeric.h"
#include "enemies/ShotKinds.h"
#include "screens/MenuScreen.h"
#include "screens/Screens.h"

namespace {

constexpr int16_t kAcceptEnd = 150; // the screen ends when the timer gets here
constexpr int16_t kFlyOffFrom = 90; // the ship flies from this frame of the timer on
constexpr int16_t kCountStep = 75;  // frames per digit
constexpr int16_t kSlideFrames = 40;

bool FourthShipUnlocked(const Game& g) {
    return (g.UnlockFlags & UnlockA::FourthShip) != 0;
}

// The two copies of the caption slide together during the first 40 frames of the count.
bool CaptionSliding(const ContinueState& c) {
    return c.CountDigit == 10 && c.CountFrame < kSlideFrames;
}
void SlidingCaption(Game& g, bool draw) {
    const int f = g.Continue.CountFrame;
    g.DrawText(-136 + 7 * f, 40, draw, "CONTINUE");
    g.DrawText(424 - 7 * f, 40, draw, "CONTINUE");
}

void FlyingShip(Game& g, bool draw) {
    const int y = 500 - 10 * (g.Continue.AcceptTimer - kFlyOffFrom);
    BitBlt(g.Picture1, 224, y, 32, 32, g.PicChr, g.Player.SpriteX, g.Player.SpriteY + 32, RasterOp::SrcAnd);
    if (draw)
        BitBlt(g.Picture1, 224, y, 32, 32, g.PicChr, g.Player.SpriteX, g.Player.SpriteY, RasterOp::SrcPaint);
}

void SpinSlots(Game& g) {
    ContinueState& c = g.Continue;
    const int faces = FourthShipUnlocked(g) ? 4 : 3;
    for (int k = 0; k < 3; ++k) {
        if (c.CountFrame % 5 == 0) {
            const double face = g.Random();
            c.SlotFace[k] = static_cast<int16_t>(Int(face * faces));
            if (!FourthShipUnlocked(g)) {
                const double glimpse = g.Random(); // now and then the fourth pilot shows
                if (Int(glimpse * 256) == 0) c.SlotFace[k] = 3;
            }
        }
        const int x = 120 + 80 * k;
        if (c.AcceptTimer > 0 && c.AcceptTimer / 30 > k) {
            BitBlt(g.Picture1, x, 120, 80, 80, g.PicKao, 80 * g.Player.ShipType, 0, RasterOp::SrcCopy);
        } else {
            BitBlt(g.Picture1, x, 120, 80, 80, g.PicKao, 80 * c.SlotFace[k], 0, RasterOp::SrcCopy);
            g.DrawText(160 + 80 * k, 160, true, static_cast<long long>(c.CountDigit - 1));
        }
    }
}

void LockBurst(Game& g) {
    const int slot = g.Continue.AcceptTimer / 30 - 1;
    g.PlayHitSound();
    for (int i = 0; i < 5; ++i) {
        const double heading = g.Random();
        const double speed = g.Random();
        g.SpawnEnemyShot(150 + 80 * slot, 160, static_cast<double>(Int(heading * 360)),
                         static_cast<double>(Int(speed * 5) + 2), ShotKind::Puff);
    }
}

// Taking the offer: now and then, or once every other ship has cleared the game on normal or
// hard, the fourth pilot joins and flies from here on.
void Accept(Game& g) {
    g.Continue.AcceptTimer = 1;
    if (FourthShipUnlocked(g)) return;
    const double chance = g.Random();
    const bool allCleared = (g.UnlockFlags & UnlockA::FirstShipsCleared) == UnlockA::FirstShipsCleared;
    if (Int(chance * 256) == 0 || allCleared) {
        g.UnlockFlags |= UnlockA::FourthShip;
        g.Player.ShipType = 3;
        g.Player.SpriteX = 32;
        g.Player.SpriteY = 192;
        g.SaveRecordFile();
    }
}

class ContinueScreen final : public MenuScreen {
  public:
    const char* Name() const override { return "continue"; }

    void Open(Game& g) override {
        g.PlayContinueMusic();
        for (EnemyShotRecord& shot : g.EnemyShotTable) shot.Active = false;
        g.EnemyShotCount = 0;
        // The slot faces keep what they showed last time until the first spin.
        g.Continue.AcceptTimer = 0;
        g.Continue.CountDigit = 10;
        g.Continue.CountFrame = 0;
        // The score so far is ranked before the offer; the screen itself starts when it returns.
        g.RunRanking();
    }

    void Resume(Game& g) override {
        g.Picture1.Clear();
        MenuScreen::Resume(g);
        g.ReloadFaceSheet();
        g.ShowKeyHint(WindowText::ContinueHint);
    }

    void Step(Game& g) override {
        ContinueState& c = g.Continue;
        if (c.AcceptTimer >= kAcceptEnd || c.CountDigit <= 0) {
            Close(g);
            return;
        }
        if (CaptionSliding(c)) SlidingCaption(g, false);
        if (c.AcceptTimer > kFlyOffFrom) FlyingShip(g, false);

        if (c.AcceptTimer > 0) c.AcceptTimer += 1;
        c.CountFrame += 1;
        if (c.CountFrame == kCountStep && c.AcceptTimer == 0) {
            c.CountDigit -= 1;
            c.CountFrame = 0;
        }

        if (CaptionSliding(c))
            SlidingCaption(g, true);
        else
            g.DrawText(144, 40, true, "CONTINUE");
        SpinSlots(g);
        if (c.AcceptTimer > kFlyOffFrom) FlyingShip(g, true);
        if (c.AcceptTimer > 0) {
            g.EraseEnemyShots();
            g.UpdateEnemyShots();
        }
        if (c.AcceptTimer > 120) g.DrawText(144, 260, true, "GOOD LUCK");
        if (c.AcceptTimer == 30 || c.AcceptTimer == 60 || c.AcceptTimer == 90) LockBurst(g);
        if (c.AcceptTimer == 120) g.PlayUpSound();

        // Cancel hurries the count, but not in its first step.
        const bool cancel = g.MenuCancel();
        if (cancel && c.AcceptTimer == 0 && c.CountDigit < 10) {
            c.CountDigit -= 1;
            c.CountFrame = 0;
        }
        const bool decide = g.MenuDecide();
        if (decide && c.AcceptTimer == 0) {
            Accept(g);
            g.HideKeyHint();
        }
    }

  private:
    static void Close(Game& g) {
        g.HideKeyHint();
        g.EndMenuLoop();
        g.UnloadFaceSheet();
        if (g.Continue.AcceptTimer > 0)
            g.AcceptContinue();
        else
            g.RunGameOverScreen();
    }
};

} // namespace

std::unique_ptr<Screen> MakeContinueScreen() {
    return std::make_unique<ContinueScreen>();
}

void Game::RunContinueScreen() {
    Screens.HandOver(MakeContinueScreen());
}
