// OTANOSHIMI: the extra options, each shown once its achievement is unlocked. None of them is
// stored; every program start begins with all of them off.
#include <array>

#include "core/Achievements.h"
#include "core/ExtraOptions.h"
#include "core/Game.h"
#include "screens/MenuScreen.h"
#include "screens/Screens.h"

namespace {

// Entry indexes into kTable. Entries kFirstB to kLast keep their switch in ExtraFlagsB. kExit is
// both the last row and the row the cursor starts on.
enum : int16_t { kStageSelect = 0, kSpeedChange = 5, kShortRange = 7, kFirstB = 8, kLast = 13, kExit = 14 };
constexpr int kCount = 15;

struct ExtraEntry {
    const char* Label;
    int16_t LabelX;
    WindowText Help1;
    WindowText Help2;
};

// The row order here is also the bit order. Entry i is bit i of the shown mask. Entries 1 to 4 and
// 6 are also bit i of ExtraFlagsA. Entries 8 to 13 are bit i - 7 of ExtraFlagsB.
constexpr ExtraEntry kTable[kCount] = {
    {"STAGE SELECT", 180, WindowText::StageSelect1, WindowText::StageSelect2},
    {"MAX ENERGY", 228, WindowText::MaxEnergy1, WindowText::MaxEnergy2},
    {"MISSLESS", 276, WindowText::Missless1, WindowText::Missless2},
    {"REST 99", 300, WindowText::Rest991, WindowText::Rest992},
    {"POWER MAX", 252, WindowText::PowerMax1, WindowText::PowerMax2},
    {"SPEED CHANGE", 180, WindowText::SpeedChange1, WindowText::SpeedChange2},
    {"POWERFUL", 276, WindowText::Powerful1, WindowText::Powerful2},
    {"SHORT RANGE", 204, WindowText::ShortRange1, WindowText::ShortRange2},
    {"MACHINE GUN", 204, WindowText::MachineGun1, WindowText::MachineGun2},
    {"BOSS STEALTH", 180, WindowText::BossStealth1, WindowText::BossStealth2},
    {"ENEMY STEALTH", 156, WindowText::EnemyStealth1, WindowText::EnemyStealth2},
    {"EB STEALTH", 228, WindowText::EbStealth1, WindowText::EbStealth2},
    {"NINJA", 348, WindowText::Ninja1, WindowText::Ninja2},
    {"MB STEALTH", 228, WindowText::MbStealth1, WindowText::MbStealth2},
    {"EXIT", 372, WindowText::ExtraExit1, WindowText::ExtraExit2},
};

// Built at compile time. Row i gets its label at y 30 + 30i, plus a second point 48 to the left
// and 16 higher. For EXIT (i 14) that is label 372, 450 and point 324, 434.
constexpr auto kEntries = [] {
    std::array<MenuEntry, kCount> entries{};
    for (int i = 0; i < kCount; ++i)
        entries[i] =
            MenuEntry{kTable[i].Label, kTable[i].LabelX, static_cast<int16_t>(30 + 30 * i),
                      static_cast<int16_t>(kTable[i].LabelX - 48), static_cast<int16_t>(14 + 30 * i)};
    return entries;
}();

// Which entries the achievements have unlocked (bit i: entry i); EXIT always.
int16_t ShownEntries(const Game& g) {
    // Each entry tests its own achievement bits. MISSLESS needs every bit of FirstShipsCleared,
    // not just one of them.
    const uint8_t a = g.UnlockFlags, b = g.UnlockFlags2;
    const bool unlocked[kCount] = {
        (a & UnlockA::StageSelectOpen) != 0,
        (a & UnlockA::Ship1Cleared) != 0,
        (a & UnlockA::FirstShipsCleared) == UnlockA::FirstShipsCleared,
        (a & UnlockA::BossModeScore) != 0,
        (a & UnlockA::Ship0Cleared) != 0,
        (a & UnlockA::Ship2Cleared) != 0,
        (a & UnlockA::Ship3Cleared) != 0,
        (b & UnlockB::ShortRange) != 0,
        (b & UnlockB::MachineGun) != 0,
        (b & UnlockB::BossStealth) != 0,
        (b & UnlockB::EnemyStealth) != 0,
        (b & UnlockB::EbStealth) != 0,
        (b & UnlockB::Ninja) != 0,
        (b & UnlockB::MbStealth) != 0,
        true,
    };
    // The highest bit is 14, for EXIT, so the mask always fits a positive int16_t.
    int16_t shown = 0;
    for (int i = 0; i < kCount; ++i)
        if (unlocked[i]) shown = static_cast<int16_t>(shown | (1 << i));
    return shown;
}

// Clearing the game with ship 0, 1 or 2 on NORMAL or HARD opens the extra stage to stage select.
int MaxStartStage(const Game& g) {
    // The test passes when any bit of FirstShipsCleared is set.
    return (g.UnlockFlags & UnlockA::FirstShipsCleared) ? kExtraStage : kFinalStage;
}

// The flag an on/off entry switches, or nullptr for the value entries and EXIT.
uint8_t* SwitchFlags(Game& g, int entry, uint8_t& bit) {
    // Entries 0 and 5 hold values, so they have no switch here. Close sets their ExtraFlagsA bits
    // from those values.
    if (entry == 1 || entry == 2 || entry == 3 || entry == 4 || entry == 6) {
        bit = static_cast<uint8_t>(1 << entry);
        return &g.ExtraFlagsA;
    }
    // Entry 8 gives bit 1 and entry 13 gives bit 6. Entry 7 (SHORT RANGE) is left out, and Close
    // derives its ExtraFlagsB bit from ShotRangeSetting.
    if (entry >= kFirstB && entry <= kLast) {
        bit = static_cast<uint8_t>(1 << (entry - 7));
        return &g.ExtraFlagsB;
    }
    return nullptr;
}

// The left arrow is masked with SrcAnd and then painted with SrcPaint at x 4. The right arrow goes
// at rightX on the same row.
void DrawArrows(Game& g, int rightX) {
    BitBlt(g.Picture1, 4, 438, 32, 32, g.PicChr, 0, 160, RasterOp::SrcAnd);
    BitBlt(g.Picture1, 4, 438, 32, 32, g.PicChr, 0, 128, RasterOp::SrcPaint);
    DrawMenuCursor(g, rightX, 438); // the right arrow is the cursor picture
}

// Returns 0 for zero or negative values, so a speed of 0 puts the right arrow at x 80. A speed of
// 128 has 3 digits, which puts it at x 122.
int Digits(int value) {
    int d = 0;
    for (; value > 0; value /= 10) ++d;
    return d;
}

// The help of the entry under the cursor (hidden or not) and its value.
void DrawHelp(Game& g, int entry) {
    // Both help lines are printed even when the entry under the cursor is hidden. Only SPEED
    // CHANGE starts them at x 15.
    const int x = entry == kSpeedChange ? 15 : 5;
    g.PrintText(x, 400, 15, PaletteColor(13), kTable[entry].Help1);
    g.PrintText(x, 420, 15, PaletteColor(13), kTable[entry].Help2);
    uint8_t bit = 0;
    // On/off entries show ON or OFF and no arrows. The value entries fall through to the switch.
    // EXIT shows only its help.
    if (const uint8_t* flags = SwitchFlags(g, entry, bit)) {
        g.DrawText(15, 454, true, (*flags & bit) ? "ON" : "OFF");
        return;
    }
    switch (entry) {
    case kStageSelect:
        g.DrawText(36, 454, true, static_cast<long long>(g.StartStage));
        DrawArrows(g, 80);
        break;
    case kSpeedChange:
        g.DrawText(36, 454, true, static_cast<long long>(g.SpeedSetting));
        DrawArrows(g, 80 + 14 * Digits(g.SpeedSetting));
        break;
    case kShortRange:
        g.DrawText(36, 454, true, static_cast<long long>(g.ShotRangeSetting));
        DrawArrows(g, 80);
        break;
    default:
        break;
    }
}

class ExtraOptionScreen final : public MenuScreen {
  public:
    const char* Name() const override { return "extra options"; }

    void Open(Game& g) override {
        // The mask is taken once, on opening, so anything unlocked later shows only the next time
        // the screen opens.
        g.ExtraOptions.ExtraShown = ShownEntries(g);
        g.Picture1.Clear();
        g.ExtraOptions.ExtraCursor = kExit;
    }

    void Step(Game& g) override {
        int16_t& cursor = g.ExtraOptions.ExtraCursor;
        // The mask passes through uint16_t so that DrawMenu and NextShownEntry get it as an
        // unsigned mask.
        const auto shown = static_cast<uint32_t>(static_cast<uint16_t>(g.ExtraOptions.ExtraShown));
        const bool cancel = g.MenuCancel();
        const bool decide = g.MenuDecide();
        // Leaving is checked before anything is drawn. Cancel leaves from any row, and decide
        // leaves only on EXIT.
        if (cancel || (decide && cursor == kExit)) {
            Close(g);
            return;
        }
        DrawMenu(g, kEntries, shown, cursor);
        DrawHelp(g, cursor);

        uint8_t bit = 0;
        uint8_t* flags = SwitchFlags(g, cursor, bit);
        // Only on/off entries return a flags pointer, so decide on a value entry changes nothing
        // here.
        if (g.MenuDecide() && flags) {
            *flags ^= bit;
            g.PlayDecideSound();
        }
        // The three value entries, each testing left, then right unless left acted.
        if (g.MenuLeft() && cursor == kStageSelect && g.StartStage > 1) {
            g.StartStage -= 1;
            g.PlayDecideSound();
        } else if (g.MenuRight() && cursor == kStageSelect && g.StartStage < MaxStartStage(g)) {
            g.StartStage += 1;
            g.PlayDecideSound();
        }
        // Speed runs from 0 to 128 and range from 0 to 9. Neither of them plays a sound.
        if (g.MenuLeft() && cursor == kSpeedChange && g.SpeedSetting > 0)
            g.SpeedSetting -= 1;
        else if (g.MenuRight() && cursor == kSpeedChange && g.SpeedSetting < 128)
            g.SpeedSetting += 1;
        if (g.MenuLeft() && cursor == kShortRange && g.ShotRangeSetting > 0)
            g.ShotRangeSetting -= 1;
        else if (g.MenuRight() && cursor == kShortRange && g.ShotRangeSetting < 9)
            g.ShotRangeSetting += 1;

        if (g.MenuUp()) {
            // Up from the top goes to EXIT; with nothing shown above, to the top row even hidden.
            const int next = cursor == 0 ? kExit : NextShownEntry(cursor, -1, cursor + 1, shown, false);
            // A negative result from the search becomes row 0.
            cursor = static_cast<int16_t>(next < 0 ? 0 : next);
            g.PlaySelectSound();
        } else if (g.MenuDown()) {
            // From EXIT the search starts again at the top; with nothing shown below, EXIT.
            const int from = cursor == kExit ? -1 : cursor;
            cursor = static_cast<int16_t>(NextShownEntry(from, +1, kCount, shown, false));
            g.PlaySelectSound();
        }
        // Any input clears the picture, so the next frame draws the menu, help and value fresh
        // rather than over the old ones.
        if (g.MenuAnyInput()) g.Picture1.Clear();
    }

  private:
    static void Close(Game& g) {
        auto setBit = [](uint8_t& flags, uint8_t bit, bool on) {
            flags = static_cast<uint8_t>(on ? flags | bit : flags & ~bit);
        };
        // Each value entry's flag is on exactly when its value is off its lowest setting. For
        // example, stage 3 sets StageSelect, and speed 0 clears SpeedChange.
        setBit(g.ExtraFlagsA, ExtraA::StageSelect, g.StartStage > 1);
        setBit(g.ExtraFlagsA, ExtraA::SpeedChange, g.SpeedSetting > 0);
        setBit(g.ExtraFlagsB, ExtraB::ShortRange, g.ShotRangeSetting > 0);
        g.PlayDecideSound();
        g.Picture1.Clear();
        Leave(g);
    }
};

} // namespace

std::unique_ptr<Screen> MakeExtraOptionScreen() {
    return std::make_unique<ExtraOptionScreen>();
}

void Game::RunExtraOptionScreen() {
    Screens.Call(MakeExtraOptionScreen());
}
