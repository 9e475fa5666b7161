// The game's side of music and sound: the words it sends, the tracks it picks, how tracks loop,
// pause and resume, and the one-voice effects.
#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "TestGame.h"

namespace {

using Mode = HeadlessAudio::Mode;

// The name is joined to the compile-time KORVAXION_GAME_DIR, so "main1.mid" becomes that directory
// plus "/main1.mid".
std::string Track(std::string_view name) {
    return std::string(KORVAXION_GAME_DIR) + "/" + std::string(name);
}
// This is the exact text the game must send for an open, with the full path quoted.
std::string OpenCommand(std::string_view name) {
    return "Open \"" + Track(name) + "\" alias Midi";
}

struct AudioGame : TestGame {
    // Music and sound start on so no routine is silenced, and every headless track lasts one
    // second so loop tests see it end quickly.
    AudioGame() {
        game.MusicOn = true;
        game.SoundOn = true;
        host.Audio.TrackLengthMs = 1000;
    }
    // std::exchange hands back the recorded commands and empties the list, so each check sees only
    // what was sent since the last take.
    std::vector<std::string> TakeCommands() { return std::exchange(host.Audio.Commands, {}); }
};

TEST(AudioGame, TheDispatcherSendsItsCommandStringsInAnyCase) {
    AudioGame t;
    Game& g = t.game;
    g.MidiFileName = "/games/kvx/main1.mid";
    // Mixed-case words map to one fixed spelling of each command, and "prev" becomes the seek to
    // start. Open takes its path from MidiFileName.
    const std::vector<std::pair<const char*, const char*>> words = {
        {"open", "Open \"/games/kvx/main1.mid\" alias Midi"},
        {"OPEN", "Open \"/games/kvx/main1.mid\" alias Midi"},
        {"Play", "Play Midi"},
        {"stop", "Stop Midi"},
        {"pAuse", "Pause Midi"},
        {"prev", "Seek Midi to Start"},
        {"CLOSE", "Close Midi"},
    };
    for (const auto& [word, command] : words) {
        g.SendMusicCommand(word);
        EXPECT_EQ(t.TakeCommands(), std::vector<std::string>{command}) << word;
    }
    // None of the valid words may produce an error message.
    EXPECT_TRUE(t.host.Errors.empty());

    // Unknown words and an open without a file name send nothing and say so.
    g.SendMusicCommand("rewind");
    g.MidiFileName.clear();
    g.SendMusicCommand("open");
    EXPECT_TRUE(t.TakeCommands().empty());
    // The two messages arrive in call order: first the one for the unknown word, then the one for
    // the open without a file.
    EXPECT_EQ(t.host.Errors, (std::vector<std::string>{"未知の命令を実行しようとしました。",
                                                       "ファイルが指定されていません"}));

    // Music off: no word reaches the device, not even a wrong one.
    g.MusicOn = false;
    // "rewind" is included to show that even an unknown word stays silent while music is off.
    for (const char* word : {"open", "play", "stop", "rewind"}) g.SendMusicCommand(word);
    g.PlayStageMusic();
    g.StopMusic();
    EXPECT_TRUE(t.TakeCommands().empty());
    // The two errors are the ones from before, so music-off calls add none.
    EXPECT_EQ(t.host.Errors.size(), 2u);
    // With music off, PlayStageMusic leaves the file name unset as well.
    EXPECT_TRUE(g.MidiFileName.empty());
}

TEST(AudioGame, EachTrackRoutineClosesTheOldTrackAndStartsItsFile) {
    AudioGame t;
    Game& g = t.game;
    using Routine = void (Game::*)();
    struct Case {
        Routine routine;
        int stage;
        const char* file; // nullptr: the previous track again
    };
    // Stages 1 and 3 play main1, 2 and 4 play main2, 5 and 6 play main3. Stages 7 and 0 keep
    // whatever track was open before. Boss music is boss2 only on stage 5.
    const std::vector<Case> cases = {
        {&Game::PlayStageMusic, 1, "main1.mid"},   {&Game::PlayStageMusic, 3, "main1.mid"},
        {&Game::PlayStageMusic, 2, "main2.mid"},   {&Game::PlayStageMusic, 4, "main2.mid"},
        {&Game::PlayStageMusic, 5, "main3.mid"},   {&Game::PlayStageMusic, 6, "main3.mid"},
        {&Game::PlayStageMusic, 7, nullptr},       {&Game::PlayStageMusic, 0, nullptr},
        {&Game::PlayBossMusic, 1, "boss1.mid"},    {&Game::PlayBossMusic, 4, "boss1.mid"},
        {&Game::PlayBossMusic, 6, "boss1.mid"},    {&Game::PlayBossMusic, 5, "boss2.mid"},
        {&Game::PlayClearMusic, 5, "clear.mid"},   {&Game::PlayContinueMusic, 2, "cont.mid"},
        {&Game::PlaySelectMusic, 0, "csel.mid"},   {&Game::PlayEndingMusic, 6, "end.mid"},
        {&Game::PlayGameOverMusic, 3, "over.mid"},
    };
    // The open track is seeded so that "previous" always names the file the game last opened.
    std::string previous = "boss2.mid";
    g.MidiFileName = Track(previous);
    for (const Case& c : cases) {
        g.StageNumber = static_cast<int16_t>(c.stage);
        (g.*c.routine)();
        // Stage 7 follows stage 6, so it expects main3.mid again.
        const std::string file = c.file ? c.file : previous;
        // Even reopening the same file goes through the full stop, close, open and play sequence.
        EXPECT_EQ(t.TakeCommands(),
                  (std::vector<std::string>{"Stop Midi", "Close Midi", OpenCommand(file), "Play Midi"}))
            << "stage " << c.stage << " expecting " << file;
        EXPECT_EQ(t.host.Audio.State(), Mode::Playing);
        previous = file;
    }

    // Stopping sends no open or play, which leaves the device closed.
    g.StopMusic();
    EXPECT_EQ(t.TakeCommands(), (std::vector<std::string>{"Stop Midi", "Close Midi"}));
    EXPECT_EQ(t.host.Audio.State(), Mode::Closed);
}

TEST(AudioGame, StageMusicLoopsWithinAFrameOfItsEndButTheClearFanfarePlaysOnce) {
    AudioGame t;
    Game& g = t.game;
    ASSERT_TRUE(g.StartUp());
    // Music is forced on after StartUp, so this test does not depend on what StartUp leaves in
    // MusicOn.
    g.MusicOn = true;
    g.WaitSetting = 4;
    StartGame(g);
    // StartGame begins stage 1, whose track is main1.mid; the commands it sent are then discarded.
    ASSERT_EQ(t.host.Audio.OpenFile(), Track("main1.mid"));
    t.TakeCommands();

    // A one-second track: each restart comes in the frame the track ends, so it never stays
    // stopped past a frame.
    int restarts = 0;
    const uint32_t start = t.host.GetTickCount();
    // Every frame begins with the status poll. Only a frame that finds the track ended adds a seek
    // and a play, with no reopen.
    for (int frame = 0; frame < 100; ++frame) {
        g.RunOneFrame();
        auto commands = t.TakeCommands();
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands[0], "status Midi mode");
        if (commands.size() > 1) {
            EXPECT_EQ(commands,
                      (std::vector<std::string>{"status Midi mode", "Seek Midi to Start", "Play Midi"}));
            ++restarts;
        }
        EXPECT_EQ(t.host.Audio.State(), Mode::Playing) << "frame " << frame;
    }
    // The frame length is measured on the host clock rather than assumed from WaitSetting.
    const uint32_t frameMs = (t.host.GetTickCount() - start) / 100;
    // Frames per pass round up. With 40 ms frames, 1039 / 40 = 25 frames per pass, which predicts
    // 100 / 25 = 4 restarts.
    const int framesPerPass = static_cast<int>((1000 + frameMs - 1) / frameMs);
    EXPECT_EQ(restarts, 100 / framesPerPass);

    // In the stage-clear phase nothing is polled, so a finished fanfare stays finished.
    g.PlayClearMusic();
    // The phase is set after the fanfare starts, so PlayAfterWait runs in the stage-clear phase
    // that skips polling.
    g.StagePhase = Phase::StageCleared;
    // 40 frames of 40 ms each come to 1600 ms, well past the 1000 ms track, so the fanfare has
    // certainly finished.
    for (int frame = 0; frame < 40; ++frame) g.PlayAfterWait(), t.host.Delay(40);
    EXPECT_EQ(t.host.Audio.State(), Mode::Stopped);
    g.StagePhase = Phase::Stage;
    // Back in the Stage phase, a single call polls, finds the track stopped and starts it again.
    g.PlayAfterWait();
    EXPECT_EQ(t.host.Audio.State(), Mode::Playing);

    // The poll goes to the device even with music off, and changes nothing.
    g.StopMusic();
    g.MusicOn = false;
    t.TakeCommands();
    g.LoopMusic();
    // With music off the poll is the only command sent; no seek or play follows it.
    EXPECT_EQ(t.TakeCommands(), std::vector<std::string>{"status Midi mode"});
}

TEST(AudioGame, PauseHoldsTheTrackAndResumeContinuesItWhereItWas) {
    AudioGame t;
    Game& g = t.game;
    // A 60-second track never ends during this test, so every position change comes from pause and
    // resume, not from a loop restart.
    t.host.Audio.TrackLengthMs = 60000;
    ASSERT_TRUE(g.StartUp());
    g.MusicOn = true;
    StartGame(g);
    for (int i = 0; i < 25; ++i) g.RunOneFrame();
    const uint32_t before = t.host.Audio.PositionMs();
    // 25 frames play for more than 900 ms.
    EXPECT_GT(before, 900u);

    // Key code 16 toggles the pause in this game.
    t.host.TapKey(16);
    g.RunOneFrame();
    ASSERT_TRUE(g.Paused);
    const uint32_t atPause = t.host.Audio.PositionMs();
    t.TakeCommands();
    for (int i = 0; i < 50; ++i) g.RunOneFrame();
    EXPECT_EQ(t.host.Audio.State(), Mode::Paused);
    EXPECT_EQ(t.host.Audio.PositionMs(), atPause);
    // No status poll is sent while paused, so the track cannot be restarted behind the pause.
    EXPECT_TRUE(t.TakeCommands().empty()) << "nothing is polled while paused";

    t.host.TapKey(16);
    g.RunOneFrame();
    auto commands = t.TakeCommands();
    ASSERT_FALSE(commands.empty());
    // Resuming sends Play rather than a seek, and the position moves on from where it was held, by
    // less than 100 ms.
    EXPECT_EQ(commands[0], "Play Midi");
    EXPECT_EQ(t.host.Audio.State(), Mode::Playing);
    EXPECT_GT(t.host.Audio.PositionMs(), atPause);
    EXPECT_LT(t.host.Audio.PositionMs(), atPause + 100) << "resumed, not restarted or skipped ahead";

    // Quitting from the pause closes the track; the title is silent.
    t.host.TapKey(16);
    g.RunOneFrame();
    // Key 88, pressed from the pause, quits to the title. The five further frames let the title
    // take over.
    t.host.TapKey(88);
    g.RunOneFrame();
    for (int i = 0; i < 5; ++i) g.RunOneFrame();
    EXPECT_EQ(t.host.Audio.State(), Mode::Closed);
    g.QuitProgram();
    EXPECT_TRUE(g.Ended);
}

TEST(AudioGame, EffectsPlayTheirOwnImageOnOneVoiceOnlyWhileSoundIsOn) {
    AudioGame t;
    Game& g = t.game;
    // This loads the nine effect files into the game's own byte buffers.
    g.LoadSoundEffects();
    using Routine = void (Game::*)();
    const std::vector<std::tuple<Routine, std::vector<uint8_t>*, const char*>> effects = {
        {&Game::PlayHitSound, &g.HitSound, "hit.wav"},
        {&Game::PlayHit2Sound, &g.Hit2Sound, "hit2.wav"},
        {&Game::PlayHit3Sound, &g.Hit3Sound, "hit3.wav"},
        {&Game::PlayBeamSound, &g.BeamSound, "beam.wav"},
        {&Game::PlaySelectSound, &g.SelectSound, "select.wav"},
        {&Game::PlayDecideSound, &g.DecideSound, "decide.wav"},
        {&Game::PlayItemSound, &g.ItemSound, "item.wav"},
        {&Game::PlayWarnSound, &g.WarnSound, "warn.wav"},
        {&Game::PlayUpSound, &g.UpSound, "up.wav"},
    };
    for (const auto& [play, buffer, file] : effects) {
        // Each buffer holds the whole file, byte for byte.
        EXPECT_EQ(buffer->size(), std::filesystem::file_size(Track(file))) << file;
        (g.*play)();
        ASSERT_FALSE(t.host.Audio.SoundStarts.empty());
        // The started sound's data pointer must be the game's own buffer for that effect.
        EXPECT_EQ(t.host.Audio.SoundStarts.back().Data, buffer->data()) << file;
        EXPECT_EQ(t.host.Audio.SoundPlaying(), buffer->data())
            << file << ": the newest effect is the one heard";
    }

    // Two in one frame: only the second is heard; it ends on its own.
    g.PlayHit2Sound();
    g.PlaySelectSound();
    EXPECT_EQ(t.host.Audio.SoundPlaying(), g.SelectSound.data());
    // After 200 ms select.wav has ended by itself, and nothing is left playing.
    t.host.Delay(200);
    EXPECT_EQ(t.host.Audio.SoundPlaying(), nullptr);

    g.SoundOn = false;
    const size_t played = t.host.Audio.SoundStarts.size();
    for (const auto& [play, buffer, file] : effects) (g.*play)();
    // With sound off, none of the nine routines starts a sound.
    EXPECT_EQ(t.host.Audio.SoundStarts.size(), played);
}

// hit.wav missing, hit2.wav a folder, hit3.wav far too large, main1.mid a folder.
TEST(AudioGame, MissingOrUnreadableFilesPlaySilenceWithoutAMessage) {
    const TempFolder temp;
    std::filesystem::create_directory(temp / "hit2.wav");
    std::ofstream(temp / "hit3.wav").close();
    // 64 << 20 bytes makes 64 MiB, which the loader must refuse as too large.
    std::filesystem::resize_file(temp / "hit3.wav", 64u << 20); // sparse: costs no disk
    std::filesystem::create_directory(temp / "main1.mid");
    HeadlessPlatform host;
    // The game reads its files from the temporary folder, where every case is missing or
    // unreadable.
    Game g(host, temp.String(), 1);
    g.MusicOn = true;
    g.SoundOn = true;
    g.LoadSoundEffects();
    EXPECT_TRUE(g.HitSound.empty());
    EXPECT_TRUE(g.Hit2Sound.empty());
    EXPECT_TRUE(g.Hit3Sound.empty());
    g.PlayHitSound();
    // An empty buffer starts no sound.
    EXPECT_EQ(host.Audio.SoundPlaying(), nullptr);

    g.StageNumber = 1;
    g.PlayStageMusic(); // the file cannot be read: the device stays closed
    EXPECT_EQ(host.Audio.State(), Mode::Closed);
    // LoopMusic still sends its status poll to the closed device.
    g.LoopMusic();
    EXPECT_EQ(host.Audio.Commands.back(), "status Midi mode");
    // None of the failures adds an error message.
    EXPECT_TRUE(host.Errors.empty());
}

} // namespace
