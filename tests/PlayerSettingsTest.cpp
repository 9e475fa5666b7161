// The player's own settings: the file, the keys mapped before the game sees them, the panel,
// the loudness.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <thread>

#include "TempFolder.h"
#include "core/Game.h"
#include "core/StateDump.h"
#include "mml/Mml.h"
#include "platform/VirtualKeys.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SettingsFile.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t At(KeyAction a) {
    return static_cast<size_t>(a);
}

} // namespace

// Each file gives its settings and names each line it cannot use, once, with the default in force.
TEST(SettingsFile, ReadsGoodLinesAndNamesBadOnesWithTheirDefaults) {
    struct Case {
        const char* Text;
        std::function<void(PlayerSettings&)> Expect; // from the defaults
        std::vector<int> ProblemLines;
    };
    const Case cases[] = {
        {"[keys]\nfire = Space\nspecial = c\npause = Left Shift\n[pad]\nfire = a\ncancel = b, y\npause = "
         "start\n"
         "[sound]\nmusic = 3\neffects = 0\n[language]\ntexts = Japanese\n"
         "[window]\nscale = 2\nfullscreen = yes\nwhole-numbers = yes\n",
         [](PlayerSettings& s) {
             s.Keys[At(KeyAction::Fire)] = SDL_SCANCODE_SPACE;
             s.Keys[At(KeyAction::Special)] = SDL_SCANCODE_C;
             s.PadButtons = {1u << SDL_CONTROLLER_BUTTON_A,
                             1u << SDL_CONTROLLER_BUTTON_B | 1u << SDL_CONTROLLER_BUTTON_Y,
                             1u << SDL_CONTROLLER_BUTTON_START};
             s.MusicVolume = 3;
             s.EffectsVolume = 0;
             s.Language = LanguageChoice::Japanese;
             s.Scale = 2;
             s.FullScreen = s.WholeNumbersOnly = true;
         },
         {}},
        // Bad values: each named, each at its default; the good ones around them count.
        {"[keys]\nfire = Spcae\nup = W\nspecial = F1\nleave = U\n[sound]\nmusic = 11\neffects = loud\n"
         "[pad]\nfire = dpup\ncancel = z\n[window]\nscale = 0\nfullscreen = maybe\n[language]\ntexts = ja\n",
         [](PlayerSettings& s) { s.Keys[At(KeyAction::Up)] = SDL_SCANCODE_W; },
         {2, 4, 5, 7, 8, 10, 11, 13, 14, 16}},
        // One key for two actions: the later line gives way, and so does a line taking the key of an
        // action left at its default; a key freed by another line is free.
        {"[keys]\nfire = Space\npause = Space\nspecial = Z\n",
         [](PlayerSettings& s) {
             s.Keys[At(KeyAction::Fire)] = SDL_SCANCODE_SPACE;
             s.Keys[At(KeyAction::Special)] = SDL_SCANCODE_Z;
         },
         {3}},
        {"[keys]\nfire = X\n", [](PlayerSettings&) {}, {2}},
        // Lines that are not settings are named; names and sections the game does not know are not.
        {"# mine\nthis is garbage\n[keys]\nfire = Return\ncolour = blue\n[future]\nspeed = 3\n[sound\n",
         [](PlayerSettings& s) { s.Keys[At(KeyAction::Fire)] = SDL_SCANCODE_RETURN; },
         {2, 8}},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        WriteText(temp / "settings.ini", c.Text);
        SettingsFile file;
        file.Load((temp / "settings.ini").string());
        PlayerSettings want = DefaultSettings();
        c.Expect(want);
        EXPECT_TRUE(file.Settings() == want) << c.Text;
        std::vector<int> lines;
        for (const SettingsProblem& p : file.Problems()) lines.push_back(p.Line);
        EXPECT_EQ(lines, c.ProblemLines) << c.Text;
        for (const std::string& m : file.Messages())
            EXPECT_NE(m.find("settings.ini line "), std::string::npos) << m;
    }
}

TEST(SettingsFile, MessagesSayWhatIsWrongAndWhatIsUsedInstead) {
    TempFolder temp;
    WriteText(temp / "s.ini", "[keys]\nfire = Spcae\n\x01\x02garbage\n");
    SettingsFile file;
    file.Load((temp / "s.ini").string());
    const std::string at = (temp / "s.ini").string();
    EXPECT_EQ(file.Messages(),
              (std::vector<std::string>{at + " line 2: fire = \"Spcae\": not a key name; Z is used",
                                        at + " line 3: \"\\x01\\x02garbage\" is not a \"name = value\" line; "
                                             "left as it is"}));
}

// A missing file is today's game and nothing is written until a setting changes; a save changes
// only the lines of what changed; a file that cannot be read is never written over.
TEST(SettingsFile, SavesKeepEveryOtherLineAndNeverWriteOverAnUnreadableFile) {
    TempFolder temp;
    const fs::path missing = temp / "config" / "korvaxion" / "settings.ini";
    SettingsFile file;
    file.Load(missing.string());
    EXPECT_TRUE(file.Settings() == DefaultSettings());
    EXPECT_TRUE(file.Problems().empty());
    EXPECT_FALSE(fs::exists(missing));
    PlayerSettings s = DefaultSettings();
    s.MusicVolume = 3;
    ASSERT_TRUE(file.Save(s));
    EXPECT_EQ(ReadText(missing), "[sound]\nmusic = 3\n");

    const std::string mine =
        "# my settings\n[keys]\nfire = Z ; by the X\nwobble = 2\n\nnot a setting\n[other]\nx = 1\n";
    WriteText(temp / "mine.ini", mine);
    file.Load((temp / "mine.ini").string());
    s = file.Settings();
    s.Keys[At(KeyAction::Fire)] = SDL_SCANCODE_SPACE;
    ASSERT_TRUE(file.Save(s));
    EXPECT_EQ(
        ReadText(temp / "mine.ini"),
        "# my settings\n[keys]\nfire = Space ; by the X\nwobble = 2\n\nnot a setting\n[other]\nx = 1\n");
    SettingsFile again;
    again.Load((temp / "mine.ini").string());
    EXPECT_TRUE(again.Settings() == s);

    fs::create_directories(temp / "folder.ini");
    file.Load((temp / "folder.ini").string());
    ASSERT_EQ(file.Problems().size(), 1u);
    EXPECT_FALSE(file.Save(s));
    EXPECT_TRUE(fs::is_directory(temp / "folder.ini"));
}

namespace {

class SdlSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    static void Push(Uint32 type, SDL_Scancode key) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key;
        SDL_PushEvent(&e);
    }
    static void Tap(SDL_Scancode key) {
        Push(SDL_KEYDOWN, key);
        Push(SDL_KEYUP, key);
    }
};

struct KeyDowns : KeyDownListener {
    void OnKeyDown(int virtualKey) override { Codes.push_back(virtualKey); }
    std::vector<int> Codes;
};

} // namespace

// A rebound fire key fires and the old one no longer does; a direction rebound keeps its arrow;
// in the panel a key in use elsewhere is refused, saying where.
TEST_F(SdlSettings, ARebindingActsBeforeTheGameAndTheUsedKeyIsRefused) {
    SdlPlatform platform;
    ASSERT_TRUE(platform.Open(KORVAXION_GAME_DIR));
    KeyDowns downs;
    platform.SetKeyDownListener(&downs);
    PlayerSettings s = DefaultSettings();
    s.Keys[At(KeyAction::Fire)] = SDL_SCANCODE_SPACE;
    s.Keys[At(KeyAction::Up)] = SDL_SCANCODE_W;
    platform.ChangeSettings(s);

    struct Case {
        SDL_Scancode Pressed;
        int GameKey; // 0: nothing reaches the game
    };
    const Case cases[] = {{SDL_SCANCODE_SPACE, Key::Z},      {SDL_SCANCODE_Z, 0},
                          {SDL_SCANCODE_W, Key::Up},         {SDL_SCANCODE_UP, Key::Up},
                          {SDL_SCANCODE_KP_8, Key::Numpad8}, {SDL_SCANCODE_X, Key::X},
                          {SDL_SCANCODE_RSHIFT, Key::Shift}};
    for (const Case& c : cases) {
        downs.Codes.clear();
        Push(SDL_KEYDOWN, c.Pressed);
        platform.PumpEvents();
        EXPECT_EQ(downs.Codes, c.GameKey ? std::vector<int>{c.GameKey} : std::vector<int>{}) << c.Pressed;
        if (c.GameKey) {
            EXPECT_NE(platform.GetAsyncKeyState(c.GameKey), 0) << c.Pressed;
        }
        Push(SDL_KEYUP, c.Pressed);
        platform.PumpEvents();
    }
    EXPECT_EQ(platform.GetAsyncKeyState(Key::Z), 0) << "Z itself never reached the game";

    // F1, down to the fire key, choose it, press X: taken by the special attack.
    downs.Codes.clear();
    Tap(SDL_SCANCODE_F1);
    for (int i = 0; i < 4; ++i) Tap(SDL_SCANCODE_DOWN);
    Tap(SDL_SCANCODE_RETURN);
    Tap(SDL_SCANCODE_X);
    platform.PumpEvents();
    EXPECT_TRUE(platform.SettingsPanelOpen());
    EXPECT_TRUE(platform.FocusLostSinceLastQuery()) << "a game in play pauses";
    EXPECT_EQ(platform.Settings().Keys[At(KeyAction::Fire)], SDL_SCANCODE_SPACE) << "refused";
    // A free key is taken, and the panel's keys never reach the game.
    Tap(SDL_SCANCODE_RETURN);
    Tap(SDL_SCANCODE_RCTRL);
    Tap(SDL_SCANCODE_ESCAPE);
    platform.PumpEvents();
    EXPECT_FALSE(platform.SettingsPanelOpen());
    EXPECT_EQ(platform.Settings().Keys[At(KeyAction::Fire)], SDL_SCANCODE_RCTRL);
    EXPECT_TRUE(downs.Codes.empty());
    Push(SDL_KEYDOWN, SDL_SCANCODE_RCTRL);
    platform.PumpEvents();
    EXPECT_EQ(downs.Codes, std::vector<int>{Key::Z});
}

// The game sees the same keys whatever keys the player has chosen: a game played with Space and
// W A S D goes exactly as one played with Z and the arrows, and so records the same replay.
TEST_F(SdlSettings, AGamePlayedUnderAnotherBindingGoesTheSame) {
    struct Binding {
        std::map<int, SDL_Scancode> Physical; // the game's key -> the key pressed for it
        bool Rebound;
    };
    const Binding defaults{{{Key::Z, SDL_SCANCODE_Z},
                            {Key::X, SDL_SCANCODE_X},
                            {Key::Left, SDL_SCANCODE_LEFT},
                            {Key::Right, SDL_SCANCODE_RIGHT},
                            {Key::Shift, SDL_SCANCODE_LSHIFT}},
                           false};
    const Binding mine{{{Key::Z, SDL_SCANCODE_SPACE},
                        {Key::X, SDL_SCANCODE_C},
                        {Key::Left, SDL_SCANCODE_A},
                        {Key::Right, SDL_SCANCODE_D},
                        {Key::Shift, SDL_SCANCODE_P}},
                       true};
    // The old keys under the new binding: the game must not see them.
    const Binding oldKeysPressed{defaults.Physical, true};

    auto play = [&](const Binding& b) {
        TempFolder temp;
        SdlPlatform platform;
        EXPECT_TRUE(platform.Open(KORVAXION_GAME_DIR));
        if (b.Rebound) {
            PlayerSettings s = DefaultSettings();
            s.Keys[At(KeyAction::Fire)] = SDL_SCANCODE_SPACE;
            s.Keys[At(KeyAction::Special)] = SDL_SCANCODE_C;
            s.Keys[At(KeyAction::Left)] = SDL_SCANCODE_A;
            s.Keys[At(KeyAction::Right)] = SDL_SCANCODE_D;
            s.Keys[At(KeyAction::Pause)] = SDL_SCANCODE_P;
            platform.ChangeSettings(s);
        }
        Game g(platform, KORVAXION_GAME_DIR, 5);
        g.RecordPath = (temp / "Record.dat").string();
        EXPECT_TRUE(g.StartUp());
        g.WaitSetting = 0; // as fast as the machine goes
        g.Player.ShipType = 1;
        g.GameMode = 0;
        g.StartStage = 1;
        g.StartNewGame();
        EXPECT_TRUE(g.Recorder.Recording());
        std::vector<uint64_t> hashes;
        std::set<int> held;
        for (int f = 0; f < 240; ++f) {
            std::set<int> want = {Key::Z, (f / 30) % 2 ? Key::Left : Key::Right};
            if (f % 97 == 50) want.insert(Key::X);
            if (f == 120 || f == 123) want.insert(Key::Shift); // a short pause
            for (int k : held)
                if (!want.count(k)) Push(SDL_KEYUP, b.Physical.at(k));
            for (int k : want)
                if (!held.count(k)) Push(SDL_KEYDOWN, b.Physical.at(k));
            held = want;
            g.RunOneFrame();
            if (f % 40 == 39) hashes.push_back(PlayHash(g));
        }
        EXPECT_EQ(g.Recorder.Frames(), 240u);
        return hashes;
    };
    const std::vector<uint64_t> played = play(defaults);
    EXPECT_EQ(play(mine), played);
    EXPECT_NE(play(oldKeysPressed), played);
}

// Loudness from the settings file is in force from the first sound: at 0 the music is not
// synthesised and effects play nothing; turned up, both are heard.
TEST(SettingsSound, VolumeZeroStopsSynthesisAndSilencesEffects) {
    TempFolder temp;
    const std::string raw = (temp / "out.raw").string();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    WriteText(temp / "settings.ini", "[sound]\nmusic = 0\neffects = 0\n");
    mml::Result song = mml::Compile("#tempo 120\nA @17 o4 q8 'ceg'2\n");
    ASSERT_TRUE(song.Ok) << song.Error;
    WriteText(temp / "song.mid", std::string(song.Midi.begin(), song.Midi.end()));
    const std::string wavText = ReadText(fs::path(KORVAXION_GAME_DIR) / "hit.wav");
    const std::vector<uint8_t> wav(wavText.begin(), wavText.end());
    auto loudest = [&] {
        const std::string bytes = ReadText(raw);
        int peak = 0;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            int16_t v;
            std::memcpy(&v, bytes.data() + i, 2);
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        }
        return peak;
    };
    {
        SdlPlatform platform;
        platform.LoadSettings((temp / "settings.ini").string());
        ASSERT_TRUE(platform.Open(KORVAXION_GAME_DIR));
        platform.MusicCommand("open \"" + (temp / "song.mid").string() + "\" alias Midi");
        platform.MusicCommand("play Midi");
        platform.PlaySound(wav);
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(platform.MusicCommand("status Midi mode"), "playing");
        EXPECT_FALSE(platform.MusicSynthesising());
        EXPECT_LE(loudest(), 4) << "silence";

        PlayerSettings louder = platform.Settings();
        louder.MusicVolume = louder.EffectsVolume = kLoudest;
        platform.ChangeSettings(louder);
        platform.PlaySound(wav);
        std::this_thread::sleep_for(200ms);
        EXPECT_TRUE(platform.MusicSynthesising());
        EXPECT_GT(loudest(), 4000);
    }
    EXPECT_EQ(ReadText(temp / "settings.ini"), "[sound]\nmusic = 10\neffects = 10\n");
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
}
