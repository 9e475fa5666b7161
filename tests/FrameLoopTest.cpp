/*
 * Tests for the per-frame loop of a Game run on TestGame's headless host. They cover the star
 * field falling, respawning and drifting sideways; pausing with Shift or a lost window focus;
 * quitting to the title with X only while paused; the frame counter's cap and hold; and frame
 * pacing by WaitSetting. Each test builds a fresh TestGame and calls StartUp, usually StartGame
 * too, then steps RunOneFrame. Key holds and taps go to the host before the frame that should see
 * them. Results are read from Game fields and from what the host recorded: Captions, audio state,
 * PauseNoticeShown and Presents.
 */
#include <set>
#include <vector>

#include "TestGame.h"
#include "platform/VirtualKeys.h"

TEST(StarField, StarsFallAndComeBackAtTheTopInRange) {
    TestGame t;
    Game& g = t.game;
    ASSERT_TRUE(g.StartUp());
    g.Picture1.SetBackColour(0);
    // From y -99 at speed 3, a star needs (480 + 99) / 3 = 193 frames to pass 480, so 400 frames
    // let even slow stars fall through and respawn within the run.
    for (int frame = 0; frame < 400; ++frame) {
        std::array<StarRecord, 16> before = g.StarTable;
        g.UpdateStarField();
        for (size_t i = 0; i < 16; ++i) {
            const StarRecord& s = g.StarTable[i];
            ASSERT_TRUE(s.Active);
            // A star counts as respawned if it was inactive or its next step passes 480. For
            // example, Y 476 at Speed 8 gives 484 and respawns, while 472 + 8 = 480 is still a
            // plain move.
            const bool respawned = !before[i].Active || before[i].Y + before[i].Speed > 480;
            if (respawned) {
                EXPECT_GE(s.X, 5);
                EXPECT_LE(s.X, 314);
                EXPECT_GE(s.Y, -99);
                EXPECT_LE(s.Y, 0);
            } else {
                EXPECT_EQ(s.Y, before[i].Y + before[i].Speed);
            }
            EXPECT_GE(s.Speed, 3);
            EXPECT_LE(s.Speed, 8);
        }
    }
}

TEST(StarField, AStarLeavingTheFieldIsNotDrawnThatFrame) {
    TestGame t;
    Game& g = t.game;
    ASSERT_TRUE(g.StartUp());
    // A zero background means any star drawn would leave a non-zero pixel.
    g.Picture1.SetBackColour(0);
    // 476 + 8 = 484 > 480 for every star, so all sixteen respawn this frame. ScrollDX 0 keeps
    // sideways drift out of it, so the picture must stay all zeros.
    for (StarRecord& s : g.StarTable) s = StarRecord{100, 476, 8, true}; // all leave this frame
    g.ScrollDX = 0;
    g.UpdateStarField();
    for (uint32_t p : g.Picture1.Pixels()) ASSERT_EQ(p, 0u);
    // With BackgroundOff set, UpdateStarField must leave every star's Y where it was.
    g.BackgroundOff = true;
    const auto before = g.StarTable;
    g.UpdateStarField();
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(g.StarTable[i].Y, before[i].Y);
}

TEST(StarField, ScrollDriftMovesStarsOffTheSides) {
    TestGame t;
    Game& g = t.game;
    ASSERT_TRUE(g.StartUp());
    // 318 + 5 = 323 passes x 320 even though Y 100 + 3 is far from 480, so each star respawns,
    // which puts Y in -99..0.
    for (StarRecord& s : g.StarTable) s = StarRecord{318, 100, 3, true};
    g.ScrollDX = 5; // past x 320: respawned
    g.UpdateStarField();
    for (const StarRecord& s : g.StarTable) EXPECT_LE(s.Y, 0);
}

TEST(FrameLoop, PauseStopsTheGameAndXQuitsToTheTitle) {
    TestGame t;
    Game& g = t.game;
    ASSERT_TRUE(g.StartUp());
    StartGame(g);
    for (int i = 0; i < 10; ++i) g.RunOneFrame();
    ASSERT_STREQ(g.Screens.Current()->Name(), "play");
    EXPECT_TRUE(t.host.PointerHidden) << "the mouse pointer is out of the way while a game runs";
    // Kept to prove that paused frames do not advance the counter and that the resuming frame
    // advances it by exactly one.
    const int32_t counter = g.FrameCounter;
    EXPECT_GT(counter, 0);

    // The tap is seen by the next RunOneFrame, which sets the pause caption, pauses the audio and
    // shows the window's notice.
    t.host.TapKey(Key::Shift);
    g.RunOneFrame();
    EXPECT_TRUE(g.Paused);
    EXPECT_EQ(t.host.Captions.back(), "KORVAXION -Pause");
    EXPECT_EQ(t.host.Audio.State(), HeadlessAudio::Mode::Paused);
    EXPECT_TRUE(t.host.PauseNoticeShown);
    // The notice is the window's: the game's picture stays as it was.
    const std::vector<uint32_t> picture = g.Picture1.Pixels();
    for (int i = 0; i < 5; ++i) g.RunOneFrame();
    EXPECT_EQ(g.FrameCounter, counter);
    EXPECT_EQ(g.Picture1.Pixels(), picture);

    t.host.TapKey(Key::Shift);
    g.RunOneFrame();
    EXPECT_FALSE(g.Paused);
    EXPECT_FALSE(t.host.PauseNoticeShown);
    EXPECT_EQ(t.host.Captions.back(), "KORVAXION");
    EXPECT_EQ(t.host.Audio.State(), HeadlessAudio::Mode::Playing);
    EXPECT_EQ(g.FrameCounter, counter + 1);

    // X is the special attack while playing, not quit.
    t.host.TapKey(Key::X);
    g.RunOneFrame();
    EXPECT_STREQ(g.Screens.Current()->Name(), "play");

    // Pause first, because X only quits while paused; the quit also resets StagePhase to NoGame
    // and clears the pause state and caption.
    t.host.TapKey(Key::Shift);
    g.RunOneFrame();
    t.host.TapKey(Key::X);
    g.RunOneFrame();
    EXPECT_STREQ(g.Screens.Current()->Name(), "title");
    EXPECT_FALSE(t.host.PointerHidden) << "and back in the menus";
    EXPECT_EQ(g.StagePhase, Phase::NoGame);
    EXPECT_FALSE(g.Paused);
    EXPECT_FALSE(t.host.PauseNoticeShown);
    EXPECT_EQ(t.host.Captions.back(), "KORVAXION");
}

// Only an X press that begins while paused quits; each frame holds keys and taps others first.
TEST(FrameLoop, QuittingTakesAnXPressMadeWhilePaused) {
    // Hold is the set of keys held down through a frame; Taps are pressed and released after the
    // holds are set, in order.
    struct Frame {
        std::set<int> Hold;
        std::vector<int> Taps;
    };
    struct Case {
        const char* Name;
        std::vector<Frame> Frames;
        bool Quits;
    };
    const int X = Key::X, Shift = Key::Shift;
    // In the second case X is tapped before Shift within one frame, so the press began before the
    // pause and must not quit. The last case shows that releasing X during the pause and pressing
    // it again does quit.
    const Case cases[] = {
        {"X held, then Shift", {{{X}, {}}, {{X}, {Shift}}, {{X}, {}}, {{X}, {}}}, false},
        {"X tapped just before Shift in one frame", {{{}, {X, Shift}}, {{}, {}}, {{}, {}}}, false},
        {"Shift, then X", {{{}, {Shift}}, {{}, {X}}}, true},
        {"Shift, then X held, then released", {{{}, {Shift}}, {{X}, {}}, {{}, {}}, {{}, {}}}, true},
        {"X held through the pause, let go and pressed again",
         {{{X}, {}}, {{X}, {Shift}}, {{}, {}}, {{X}, {}}},
         true},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.game;
        ASSERT_TRUE(g.StartUp());
        StartGame(g);
        // Five frames bring the play screen up, unpaused, before the case's frames run.
        for (int i = 0; i < 5; ++i) g.RunOneFrame();
        for (const Frame& f : c.Frames) {
            t.host.HoldKeys(f.Hold);
            for (int key : f.Taps) t.host.TapKey(key);
            g.RunOneFrame();
        }
        if (c.Quits) {
            EXPECT_STREQ(g.Screens.Current()->Name(), "title") << c.Name;
        } else {
            EXPECT_STREQ(g.Screens.Current()->Name(), "play") << c.Name;
            EXPECT_TRUE(g.Paused) << c.Name;
        }
    }
}

TEST(FrameLoop, LosingTheWindowPausesTheGameUntilThePlayerResumes) {
    TestGame t;
    Game& g = t.game;
    ASSERT_TRUE(g.StartUp());
    // In the menus nothing happens, and a focus lost there does not pause the game to come.
    t.host.LoseFocus();
    g.RunOneFrame();
    StartGame(g);
    for (int i = 0; i < 5; ++i) g.RunOneFrame();
    ASSERT_STREQ(g.Screens.Current()->Name(), "play");
    ASSERT_FALSE(g.Paused);

    t.host.LoseFocus();
    g.RunOneFrame();
    EXPECT_TRUE(g.Paused);
    EXPECT_EQ(t.host.Captions.back(), "KORVAXION -Pause");
    EXPECT_EQ(t.host.Audio.State(), HeadlessAudio::Mode::Paused);
    EXPECT_TRUE(t.host.PauseNoticeShown);
    // Losing it again while paused does not resume.
    t.host.LoseFocus();
    for (int i = 0; i < 20; ++i) g.RunOneFrame();
    EXPECT_TRUE(g.Paused);

    t.host.TapKey(Key::Shift);
    g.RunOneFrame();
    EXPECT_FALSE(g.Paused);
    EXPECT_EQ(t.host.Audio.State(), HeadlessAudio::Mode::Playing);
}

TEST(FrameLoop, CounterStopsAtItsLimitAndWhileTheTimelineHolds) {
    TestGame t;
    Game& g = t.game;
    ASSERT_TRUE(g.StartUp());
    StartGame(g);
    g.RunOneFrame();
    // 29999 steps to 30000, then the next frame leaves it at 30000, the cap.
    g.FrameCounter = 29999;
    g.RunOneFrame();
    EXPECT_EQ(g.FrameCounter, 30000);
    g.RunOneFrame();
    EXPECT_EQ(g.FrameCounter, 30000);
    g.FrameCounter = 10;
    // With TimelineHold set, a play frame leaves the counter where it was.
    g.TimelineHold = true;
    g.RunOneFrame();
    EXPECT_EQ(g.FrameCounter, 10);
}

TEST(FrameLoop, FramesArePacedByTheWaitSetting) {
    for (int wait : {0, 4, 10}) {
        TestGame t;
        Game& g = t.game;
        ASSERT_TRUE(g.StartUp());
        g.WaitSetting = static_cast<uint8_t>(wait);
        StartGame(g);
        // The start tick is read after one play frame, so the span covers exactly the ten frames
        // that follow.
        g.RunOneFrame();
        const uint32_t start = t.host.GetTickCount();
        for (int i = 0; i < 10; ++i) g.RunOneFrame();
        // Strictly more than the frame time passes every frame.
        EXPECT_EQ(t.host.GetTickCount() - start, 10u * (wait * 10 + 1)) << wait;
    }
}

// A paused game draws nothing, so the window is sent nothing until the player resumes; the frame
// that pauses and the one that resumes still show.
TEST(FrameLoop, APausedGamePresentsNothingBetweenTwoKeyPresses) {
    TestGame t;
    Game& g = t.game;
    ASSERT_TRUE(g.StartUp());
    StartGame(g);
    for (int i = 0; i < 10; ++i) g.RunOneFrame();
    long long presents = t.host.Presents;
    g.RunOneFrame();
    EXPECT_EQ(t.host.Presents, presents + 1) << "play shows every frame";

    t.host.TapKey(Key::Shift);
    g.RunOneFrame();
    ASSERT_TRUE(g.Paused);
    // Read after the pausing frame, so that frame's present is already counted; the 200 paused
    // frames must add none.
    presents = t.host.Presents;
    for (int i = 0; i < 200; ++i) g.RunOneFrame();
    EXPECT_EQ(t.host.Presents, presents);

    t.host.TapKey(Key::Shift);
    g.RunOneFrame();
    ASSERT_FALSE(g.Paused);
    EXPECT_EQ(t.host.Presents, presents + 1);
}
