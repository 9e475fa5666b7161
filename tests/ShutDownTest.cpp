#include <fstream>
#include <functional>
#include <iterator>

#include "MenuDriver.h"

namespace {
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

// Closing the window ends the program from wherever it is: the loop stops, the music is closed.
TEST(ShutDown, ClosingTheWindowFromAnyScreenEndsTheProgram) {
    const std::pair<const char*, std::function<void(MenuDriver&)>> screens[] = {
        {"title", [](MenuDriver&) {}},
        {"options", [](MenuDriver& d) { d.ToOptions(); }},
        {"extra options", [](MenuDriver& d) { d.ToExtraOptions(); }},
        {"ship selection", [](MenuDriver& d) { d.Type(Key::Z, 2); }},
        {"play", [](MenuDriver& d) { d.StartGameFromTitle(); }},
    };
    for (const auto& [name, reach] : screens) {
        MenuDriver d;
        ASSERT_TRUE(d.Start(0xFF));
        reach(d);
        ASSERT_EQ(d.Screen(), name);
        d.t.host.CloseWindow();
        EXPECT_FALSE(d.g.RunOneFrame()) << name;
        EXPECT_TRUE(d.g.Ended) << name;
        EXPECT_EQ(d.t.host.Audio.State(), HeadlessAudio::Mode::Closed) << name;
        EXPECT_FALSE(d.g.RunOneFrame()) << name << ": nothing runs after the end";
    }
}

// Achievements are written at the end of a game; one cut short by closing the window keeps them.
TEST(ShutDown, AchievementsNotYetSavedSurviveClosingTheWindow) {
    MenuDriver d;
    ASSERT_TRUE(d.Start());
    Game& g = d.g;
    d.StartGameFromTitle(); // ship 1, normal
    g.StageNumber = 5;
    g.NextStage(); // stage 5 cleared cleanly: all clear and staff roll, then the extra stage
    for (int i = 0; i < 10; ++i) g.RunOneFrame();
    ASSERT_EQ(g.StageNumber, 6);
    ASSERT_EQ(ReadFile(g.RecordPath)[480], 0);
    d.t.host.CloseWindow();
    g.RunOneFrame();
    EXPECT_EQ(ReadFile(g.RecordPath)[480], 1 | 8);
}
