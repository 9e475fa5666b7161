#pragma once
// The base of every screen outside play: the menu loop, the menu's entries and cursor, and the
// way back to the screen that called this one.
//
// To add a screen:
//  1. Put its own values in a small struct beside TitleState in core/Game.h, with a Fields() list
//     (that is its part of the state dump), and hold one in Game's screens section.
//  2. Write src/screens/YourScreen.cpp: a class derived from MenuScreen with Open() (what the
//     screen does on entry) and Step() (one frame: the exit test first, then drawing and the
//     input tests in the screen's own order). Ask inputs through Game's Menu* calls, once per
//     test, every frame, even where the test's other conditions do not hold: the pad has one
//     latch for all controls, so the number and order of the calls are part of the behaviour.
//  3. Add its factory to screens/Screens.h. Reach it with Screens.HandOver() when it never comes
//     back, or Screens.Call() when it returns to its caller (it then ends with Leave()).
// A screen that ends mid-frame returns from Step() at once: nothing of an abandoned frame runs.
#include <cstdint>
#include <span>

#include "core/ScreenDriver.h"

class Game;

class MenuScreen : public Screen {
  public:
    // Starts the menu loop (typed keys are recorded, the newest is forgotten), then Open().
    void Enter(Game& game) final;
    // Step(), then the newest typed key is consumed: a key acts in one frame only.
    void Frame(Game& game) final;
    // The screen this one called has ended its own menu loop: restart ours.
    void Resume(Game& game) override;
    int PaceMs(const Game&) const override { return 20; }

  protected:
    virtual void Open(Game& game) = 0;
    virtual void Step(Game& game) = 0;
    // Ends the menu loop and returns to the calling screen.
    static void Leave(Game& game);
};

struct MenuEntry {
    const char* Label;
    int16_t X, Y;             // the label, bitmap font (centre of its first character)
    int16_t CursorX, CursorY; // top-left of the cursor while it is on this entry
};

// The menu cursor picture, mask then image, with its top-left at (x, y).
void DrawMenuCursor(Game& game, int x, int y);
// The one draw routine of a menu: the cursor on entry `cursor`, then the label of every shown
// entry (bit i of shown: entry i).
void DrawMenu(Game& game, std::span<const MenuEntry> entries, uint32_t shown, int cursor);
// Cursor movement past hidden entries: the next shown entry after `from` in direction step (+1
// or -1) among count entries. With wrap the search goes round the ends (back to `from` itself
// at worst); without, there is none past the end: -1.
int NextShownEntry(int from, int step, int count, uint32_t shown, bool wrap);
// Loads a sheet as the background picture of the play surface and shows it.
bool LoadBackground(Game& game, const char* sheet);
