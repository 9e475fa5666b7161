/*
 * Runs the shared frame order of the menu screens. The loop starts before Open, MenuJoyTests is
 * cleared before each Step, KeyHistory[9] is zeroed after it, and Leave ends the loop before
 * Return. The file also holds the cursor, label, entry-search and background helpers.
 */
#include "screens/MenuScreen.h"

#include "core/Game.h"

void MenuScreen::Enter(Game& game) {
    game.StartMenuLoop();
    Open(game);
}

void MenuScreen::Frame(Game& game) {
    game.MenuJoyTests.clear();
    Step(game);
    game.KeyHistory[9] = 0;
}

void MenuScreen::Resume(Game& game) {
    game.StartMenuLoop();
}

void MenuScreen::Leave(Game& game) {
    game.EndMenuLoop();
    game.Screens.Return();
}

void DrawMenuCursor(Game& game, int x, int y) {
    BitBlt(game.Picture1, x, y, 32, 32, game.PicChr, 32, 160, RasterOp::SrcAnd);
    BitBlt(game.Picture1, x, y, 32, 32, game.PicChr, 32, 128, RasterOp::SrcPaint);
}

void DrawMenu(Game& game, std::span<const MenuEntry> entries, uint32_t shown, int cursor) {
    if (cursor >= 0 && cursor < static_cast<int>(entries.size()))
        DrawMenuCursor(game, entries[cursor].CursorX, entries[cursor].CursorY);
    for (size_t i = 0; i < entries.size(); ++i)
        if (shown & (1u << i)) game.DrawText(entries[i].X, entries[i].Y, true, entries[i].Label);
}

int NextShownEntry(int from, int step, int count, uint32_t shown, bool wrap) {
    int i = from;
    for (int tried = 0; tried < count; ++tried) {
        i += step;
        if (i < 0 || i >= count) {
            if (!wrap) return -1;
            // Adding count before the modulo keeps the index non-negative: from 0 with step -1 and
            // count 8, i is -1 and becomes 7.
            i = (i + count) % count;
        }
        if (shown & (1u << i)) return i;
    }
    return wrap ? from : -1;
}

bool LoadBackground(Game& game, const char* sheet) {
    Surface picture;
    if (!game.LoadSheet(picture, sheet, true)) return false;
    game.Picture1.SetBackgroundPicture(picture);
    game.Picture1.Clear();
    return true;
}
