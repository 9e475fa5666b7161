// Every text and cursor a menu screen draws must sit on quiet art: no drawn line, panel border or
// bright speck of the background may run through it. The texts come from what the screens really
// draw (each frame is drawn once more over black), so new texts, new languages and new art are
// all held to it.
#include <string>
#include <vector>

#include "MenuDriver.h"

namespace {

// Neighbouring art pixels whose brightness differs by this much (of 255) make an edge: a faint
// grid or a smooth glow stays below it, a panel border, a line drawing or a star does not.
constexpr int kEdgeStep = 24;
// Ink this close along a row is one text: the gaps between letters and words (28 pixels in the
// bitmap font), and between a cursor and its label, are filled.
constexpr int kWordGap = 30;
// Room kept clear around the ink.
constexpr int kMargin = 2;

struct Text {
    int X0, Y0, X1, Y1;     // its bounds, inclusive
    std::vector<int> Cover; // the pixels it covers (y * width + x)
};

int Brightness(uint32_t rgb) {
    const int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    return (299 * r + 587 * g + 114 * b) / 1000;
}

// Both pixels of every neighbouring pair that differ by an edge step.
std::vector<uint8_t> EdgesOf(const Surface& art) {
    const int w = art.Width(), h = art.Height();
    std::vector<uint8_t> edge(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int here = Brightness(art.Pixel(x, y));
            if (x + 1 < w && std::abs(here - Brightness(art.Pixel(x + 1, y))) >= kEdgeStep)
                edge[y * w + x] = edge[y * w + x + 1] = 1;
            if (y + 1 < h && std::abs(here - Brightness(art.Pixel(x, y + 1))) >= kEdgeStep)
                edge[y * w + x] = edge[(y + 1) * w + x] = 1;
        }
    return edge;
}

// What was drawn over black, text by text: the ink, the gaps along each row filled, and the
// margin around it.
std::vector<Text> DrawnTexts(const Surface& drawn) {
    const int w = drawn.Width(), h = drawn.Height();
    std::vector<uint8_t> filled(static_cast<size_t>(w) * h, 0), cover(filled.size(), 0);
    for (int y = 0; y < h; ++y) {
        int last = -1;
        for (int x = 0; x < w; ++x) {
            if (drawn.Pixel(x, y) == 0) continue;
            if (last >= 0 && x - last - 1 <= kWordGap)
                for (int f = last + 1; f < x; ++f) filled[y * w + f] = 1;
            filled[y * w + x] = 1;
            last = x;
        }
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (filled[y * w + x])
                for (int dy = -kMargin; dy <= kMargin; ++dy)
                    for (int dx = -kMargin; dx <= kMargin; ++dx)
                        if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
                            cover[(y + dy) * w + x + dx] = 1;

    std::vector<Text> texts;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (cover[start] != 1) continue;
        Text text{start % w, start / w, start % w, start / w, {}};
        cover[start] = 2;
        stack.push_back(start);
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            text.Cover.push_back(p);
            const int x = p % w, y = p / w;
            text.X0 = std::min(text.X0, x), text.Y0 = std::min(text.Y0, y);
            text.X1 = std::max(text.X1, x), text.Y1 = std::max(text.Y1, y);
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next)
                if (n[0] >= 0 && n[0] < w && n[1] >= 0 && n[1] < h && cover[n[1] * w + n[0]] == 1) {
                    cover[n[1] * w + n[0]] = 2;
                    stack.push_back(n[1] * w + n[0]);
                }
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

struct Crossing {
    const Text* Where;
    int Count, First; // edge pixels under the text, the first of them (y * width + x)
};

// The texts of `drawn` that cross an edge of `art`.
std::vector<Crossing> Crossings(const Surface& art, const std::vector<Text>& texts) {
    const std::vector<uint8_t> edge = EdgesOf(art);
    std::vector<Crossing> found;
    for (const Text& text : texts) {
        Crossing c{&text, 0, -1};
        for (const int p : text.Cover)
            if (edge[p] && c.Count++ == 0) c.First = p;
        if (c.Count > 0) found.push_back(c);
    }
    return found;
}

// A started program driven through its menus with typed keys, with the system font, so the
// window-font help lines are drawn as a player sees them.
struct Walk {
    Walk() : t(1, true) {}
    TestGame t;
    Game& g = t.game;
    std::string Screen() const { return g.Screens.Current() ? g.Screens.Current()->Name() : ""; }
    void Type(int vk, int times = 1) {
        for (int i = 0; i < times; ++i) {
            t.host.TapKey(vk);
            g.RunOneFrame();
            g.RunOneFrame();
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) g.RunOneFrame();
    }
    bool RunUntil(const std::string& screen, int limit = 2000) {
        for (int i = 0; i < limit && Screen() != screen; ++i) g.RunOneFrame();
        return Screen() == screen;
    }

    // The screen as it stands: its art (what clearing the drawing shows), and one more frame of
    // its drawing over black. Every box of that drawing must be free of the art's edges.
    void Check(const std::string& what) {
        ASSERT_FALSE(Screen().empty()) << what;
        Surface art = g.Picture1;
        art.Clear();
        const bool hadPicture = g.Picture1.HasBackgroundPicture();
        g.Picture1.SetBackgroundPicture(Surface(g.Picture1.Width(), g.Picture1.Height()));
        g.Picture1.Clear();
        g.RunOneFrame();
        const Surface drawn = g.Picture1;
        if (hadPicture)
            g.Picture1.SetBackgroundPicture(art);
        else
            g.Picture1.ClearBackgroundPicture();
        g.Picture1.Clear();
        g.RunOneFrame();

        const std::vector<Text> texts = DrawnTexts(drawn);
        ASSERT_FALSE(texts.empty()) << what << ": nothing was drawn";
        const int w = art.Width();
        const std::vector<Crossing> found = Crossings(art, texts);
        for (size_t i = 0; i < found.size() && i < 4; ++i) {
            const Text& text = *found[i].Where;
            ADD_FAILURE() << what << ": the text in (" << text.X0 << ", " << text.Y0 << ")-(" << text.X1
                          << ", " << text.Y1 << ") crosses " << found[i].Count
                          << " edge pixels of the art, the first at (" << found[i].First % w << ", "
                          << found[i].First / w << ")";
        }
    }
};

void WalkEveryMenu(Walk& m) {
    Game& g = m.g;
    WriteRecord(g.RecordPath, 255, 127); // everything unlocked: every entry shows
    ASSERT_TRUE(g.StartUp());
    g.RunOneFrame();

    // Title menu, the cursor on each line.
    m.Type(Key::Z);
    const char* title[] = {"GAME START", "OPTION", "BOSS MODE"};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) m.Type(Key::Down);
        m.Check(std::string("title, ") + title[i]);
    }
    m.Type(Key::Up);
    m.Type(Key::Z);
    ASSERT_EQ(m.Screen(), "options");

    // Options: every entry, and the values whose texts differ in length.
    const char* options[] = {"WAVE",         "MIDI",       "DIFFICULTY", "HI SCORE",
                             "WAIT CONTROL", "OTANOSHIMI", "BACK OFF",   "EXIT"};
    for (int i = 0; i < 8; ++i) {
        const std::string at = std::string("options, ") + options[i];
        m.Check(at);
        if (i == 0 || i == 1 || i == 6) { // ON and OFF
            m.Type(Key::Z);
            m.Check(at + " switched");
            m.Type(Key::Z);
        }
        if (i == 2)
            for (int d = 0; d < 3; ++d) {
                m.Type(Key::Z);
                m.Check(at + " " + std::to_string(g.Difficulty));
            }
        if (i == 4) {
            const int16_t wait = g.WaitSetting;
            g.WaitSetting = 10;
            m.Check(at + " 10");
            g.WaitSetting = wait;
        }
        m.Type(Key::Down);
    }

    // Extra options: every entry from EXIT up, and the widest value.
    m.Type(Key::Down, 5);
    m.Type(Key::Z);
    ASSERT_EQ(m.Screen(), "extra options");
    for (int i = 14; i >= 0; --i) {
        const std::string at = "extra options, entry " + std::to_string(i);
        m.Check(at);
        if (i == 5) {
            g.SpeedSetting = 128;
            m.Check(at + " at 128");
            g.SpeedSetting = 0;
        }
        m.Type(Key::Up);
    }
    m.Type(Key::X);

    // High-score viewer: the mode menu, then a table slid in.
    m.Type(Key::Up, 2);
    m.Type(Key::Z);
    ASSERT_EQ(m.Screen(), "high scores");
    for (int i = 0; i < 3; ++i) {
        if (i > 0) m.Type(Key::Down);
        m.Check("high scores, mode menu " + std::to_string(i));
    }
    m.Type(Key::Up, 2);
    m.Type(Key::Z);
    m.Frames(40);
    m.Check("high scores, table");
    m.Type(Key::X, 3); // the mode menu, the options, the title

    // The ship selection, a game that ends with a place: name entry, then the continue offer;
    // then the all-clear tally.
    ASSERT_TRUE(m.RunUntil("title"));
    m.Type(Key::Z, 2);
    ASSERT_EQ(m.Screen(), "ship selection");
    m.Frames(110);
    m.Check("ship selection");
    m.Type(Key::Z);
    ASSERT_TRUE(m.RunUntil("play"));
    m.Frames(100);
    g.Score = 123450;
    g.Lives = 0;
    g.PlayerDeath();
    ASSERT_TRUE(m.RunUntil("name entry", 300));
    m.Frames(2);
    m.Check("name entry");
    m.Type(Key::Z, 4);
    ASSERT_TRUE(m.RunUntil("continue", 10));
    m.Frames(60);
    m.Check("continue");
    m.Type(Key::Z);
    ASSERT_TRUE(m.RunUntil("play", 400));
    g.RunAllClearScreen();
    m.Frames(140);
    ASSERT_EQ(m.Screen(), "all clear");
    m.Check("all clear");
}

} // namespace

// What counts as crossing: a line through the ink or through the gap between two words does, a
// faint grid line, a smooth gradient or a border a few pixels clear of the ink does not.
TEST(ScreenArt, AnEdgeCrossesATextWhereItRunsThroughInkOrGaps) {
    Surface drawn(120, 40);
    drawn.FillBox(10, 10, 49, 29, RGB(90, 160, 255));  // a word,
    drawn.FillBox(78, 10, 109, 29, RGB(90, 160, 255)); // a word space, and the next word
    const struct {
        const char* what;
        void (*paint)(Surface&);
        bool crosses;
    } cases[] = {
        {"a border through the ink", [](Surface& s) { s.Line(0, 20, 119, 20, RGB(40, 80, 130)); }, true},
        {"a line in the word space", [](Surface& s) { s.Line(64, 0, 64, 39, RGB(60, 60, 60)); }, true},
        {"a star on a letter", [](Surface& s) { s.SetPixel(30, 15, RGB(200, 200, 220)); }, true},
        {"a faint grid line", [](Surface& s) { s.Line(30, 0, 30, 39, RGB(16, 28, 54)); }, false},
        {"a border clear of the ink", [](Surface& s) { s.Line(0, 34, 119, 34, RGB(40, 80, 130)); }, false},
        {"a smooth gradient",
         [](Surface& s) {
             for (int x = 0; x < 120; ++x) s.Line(x, 0, x, 39, RGB(x, x, 2 * x));
         },
         false},
    };
    for (const auto& c : cases) {
        Surface art(120, 40);
        art.FillBox(0, 0, 119, 39, RGB(10, 16, 38)); // the dark blue of the menus
        c.paint(art);
        EXPECT_EQ(!Crossings(art, DrawnTexts(drawn)).empty(), c.crosses) << c.what;
    }
}

// In each language the window-font texts may come in, every menu screen's texts and cursors stay
// off the lines and borders of its art.
TEST(ScreenArt, TextsAndCursorsStayOffTheEdgesOfTheArt) {
    for (const TextLanguage language : {TextLanguage::Japanese, TextLanguage::English}) {
        SCOPED_TRACE(language == TextLanguage::Japanese ? "Japanese" : "English");
        Walk m;
        m.t.host.TextsIn = language;
        WalkEveryMenu(m);
    }
}
