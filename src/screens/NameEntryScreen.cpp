// Name entry for a new place in the high scores: three characters, each stepped through A..Z, the
// blank and 0..9 with left and right, and chosen with decide; cancel goes back one character.
#include <algorithm>
#include <string_view>

#include "core/Game.h"
#include "formats/RecordImage.h"
#include "score/NumberText.h"
#include "screens/MenuScreen.h"
#include "screens/Screens.h"

namespace {

// Left and right step through this order, and its 37 characters are the only ones a letter moves
// between.
constexpr std::string_view kCycle = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789";
constexpr const char* kDifficultyNames[3] = {"EASY", "NORMAL", "HARD"};

uint8_t StepLetter(uint8_t letter, int step) {
    const size_t at = kCycle.find(static_cast<char>(letter));
    // A letter outside kCycle counts as index 0, so one step right gives 'B' and one step left
    // wraps to '9'.
    const int i = at == std::string_view::npos ? 0 : static_cast<int>(at);
    const int n = static_cast<int>(kCycle.size());
    return static_cast<uint8_t>(kCycle[(i + step + n) % n]);
}

void Letters(Game& g, bool draw) {
    for (int i = 0; i < 3; ++i) {
        const char c = static_cast<char>(g.NameEntry.NameLetters[i]);
        // The three letters sit at x 120, 240 and 360, and each is erased with draw false before a
        // step changes it.
        g.DrawText(120 * (i + 1), 360, draw, std::string_view(&c, 1));
    }
}

// The arrows either side of the current letter: plain copies, erased with their masks.
void Arrows(Game& g, bool draw) {
    // x is the centre of the current letter. The left arrow goes 62 to its left and the right
    // arrow 30 to its right: for the first letter, x is 120, so the arrows land at 58 and 150.
    const int x = 120 * (g.NameEntry.LetterPos + 1);
    const RasterOp op = draw ? RasterOp::SrcCopy : RasterOp::SrcAnd;
    const int sy = draw ? 128 : 160;
    BitBlt(g.Picture1, x - 62, 344, 32, 32, g.PicChr, 0, sy, op);
    BitBlt(g.Picture1, x + 30, 344, 32, 32, g.PicChr, 32, sy, op);
}

class NameEntryScreen final : public MenuScreen {
  public:
    explicit NameEntryScreen(int rank) : rank_(rank) {}
    const char* Name() const override { return kNameEntryScreenName; }

    void Open(Game& g) override {
        // Every field is reset before the rank is set, so letters or position from an earlier
        // entry do not carry over.
        g.NameEntry = NameEntryState{};
        g.NameEntry.EntryRank = static_cast<int16_t>(rank_);
        g.Picture1.Clear();
        g.Picture1.SetKeepPicture(false);
    }

    void Step(Game& g) override {
        NameEntryState& n = g.NameEntry;
        // LetterPos 3 means all three letters are chosen. Only then does decide close the screen,
        // and the return skips every later pad call and drawing step of this frame.
        if (g.MenuDecide() && n.LetterPos == 3) {
            Close(g);
            return;
        }
        // The pad is asked even at position 3, so the number of calls stays the same whatever the
        // position.
        if (g.MenuLeft() && n.LetterPos < 3) {
            Letters(g, false);
            n.NameLetters[n.LetterPos] = StepLetter(n.NameLetters[n.LetterPos], -1);
        }
        if (g.MenuRight() && n.LetterPos < 3) {
            Letters(g, false);
            n.NameLetters[n.LetterPos] = StepLetter(n.NameLetters[n.LetterPos], +1);
        }
        const bool decide = g.MenuDecide();
        const bool cancel = g.MenuCancel();
        // Decide moves forward only below 3, and cancel moves back only above 0, so a lone cancel
        // on the first letter does nothing.
        if ((decide && n.LetterPos < 3) || (cancel && n.LetterPos > 0)) {
            Arrows(g, false);
            // The step is asked of the pad once more; decide and cancel together cancel out.
            const bool forward = g.MenuDecide();
            const bool back = g.MenuCancel();
            // The bools add to +1, -1 or 0, and the clamp keeps the result within 0..3: a cancel
            // at position 2 gives 1.
            n.LetterPos = static_cast<int16_t>(std::clamp(n.LetterPos + forward - back, 0, 3));
            g.PlayDecideSound();
        }

        g.DrawText(156, 40, true, "RANK IN");
        g.DrawText(120, 100, true, "YOUR SCORE IS");
        // Difficulty modulo 3 keeps the index inside kDifficultyNames for any stored value.
        g.DrawText(80, 160, true, kDifficultyNames[g.Difficulty % 3]);
        g.DrawText(260, 160, true, NumberText(n.EntryRank + 1) + "TH"); // every place: " 1TH", " 2TH"...
        g.DrawText(20, 240, true, "INPUT YOUR NAME");
        Letters(g, true);
        if (n.LetterPos < 3) Arrows(g, true);
        g.ShowKeyHint(n.LetterPos < 3 ? WindowText::NameLettersHint : WindowText::NameDoneHint);
    }

  private:
    void Close(Game& g) {
        g.PlayDecideSound();
        g.EndMenuLoop();
        // The loop ends and the hint is hidden before the letters are stored and control returns
        // to the calling screen.
        g.Picture1.SetKeepPicture(false);
        g.HideKeyHint();
        g.StoreEnteredName();
        g.Screens.Return();
    }
    int rank_;
};

} // namespace

std::unique_ptr<Screen> MakeNameEntryScreen(int rank) {
    return std::make_unique<NameEntryScreen>(rank);
}

void Game::StoreEnteredName() {
    // NameLetterIndex gives the first of this place's kNameLetters slots for the current ship,
    // mode and difficulty, and the letters are copied into those slots unchanged.
    const int base = NameLetterIndex(Player.ShipType, GameMode, Difficulty, NameEntry.EntryRank);
    for (int i = 0; i < kNameLetters; ++i) HighScoreNames[base + i] = NameEntry.NameLetters[i];
}

void Game::RunNameEntry(int Rank) {
    // Call, not HandOver: the screen ends with Screens.Return, back to whichever screen ran it.
    Screens.Call(MakeNameEntryScreen(Rank));
}
