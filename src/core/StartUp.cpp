#include <string_view>

#include "core/Game.h"
#include "formats/RecordImage.h"
#include "screens/Screens.h"

bool Game::StartUp() {
    Host.SetCaption("KORVAXION");

    Picture1.Resize(480, 480);
    Picture1.SetBackColour(0);
    Picture1.SetKeepPicture(false);

    // The font first: where the desktop has no message box, a damaged sheet's message is drawn in
    // the window with it.
    if (!CheckFont()) return false;

    struct SheetLoad {
        Surface& target;
        int width, height;
        const char* file;
        bool autoSize;
    };
    const SheetLoad permanent[] = {
        {PicChr, 192, 256, "G1.kvx", false},
        {PicTeki, 560, 320, "G2.kvx", false},
        {PicStr, 312, 288, "G3.kvx", true},
    };
    for (const SheetLoad& s : permanent) {
        s.target.Resize(s.width, s.height);
        s.target.SetBackColour(0);
        s.target.SetKeepPicture(true);
        if (!LoadSheet(s.target, s.file, s.autoSize)) return false;
    }
    PicBoss.Resize(0, 0);
    PicBoss.SetKeepPicture(false);
    PicTemp.Resize(0, 0);
    PicTemp.SetKeepPicture(false);
    if (!ReloadFaceSheet()) return false;

    WaitSetting = 4;
    Difficulty = 1;
    SoundOn = true;
    MusicOn = true;
    UnlockFlags = 0;
    UnlockFlags2 = 0;
    LoadRecordFile();
    RecordLoaded = true;
    const RecordSettings settings = UnpackSettings(SettingsByte);
    SoundOn = settings.SoundOn;
    MusicOn = settings.MusicOn;
    Difficulty = settings.Difficulty;
    WaitSetting = settings.WaitSetting;
    // A hand-edited record must not index tables out of range.
    if (Difficulty > 2) Difficulty = 1;
    if (WaitSetting > 10) WaitSetting = 4;

    DetectJoystick();
    LoadSoundEffects();

    ExtraFlagsA = 0;
    ExtraFlagsB = 0;
    SpeedSetting = 0;
    ShotRangeSetting = 0;
    StartStage = 1;
    BackgroundOff = false;
    JoystickEnabled = false;

    RunTitleScreen();
    return true;
}

void Game::ShutDown() {
    QuitProgram();
}

void Game::QuitProgram() {
    SendMusicCommand("stop");
    SendMusicCommand("close");
    // Achievements and places won since the last save (a cleared stage 5 while the extra stage
    // runs, a name being entered) would otherwise be lost with the window. A name being entered
    // is kept as it shows, not under the name of the place below it.
    const Screen* current = Screens.Current();
    if (current && std::string_view(current->Name()) == kNameEntryScreenName && Screens.CurrentEntered())
        StoreEnteredName();
    if (RecordLoaded) SaveRecordFile();
    Ended = true;
    Screens.Clear();
}
