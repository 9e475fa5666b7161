#pragma once
// Every text the game prints in the window font, and the key hints the window shows for it, in
// both languages: the game's own Japanese texts as they stand, and English texts of ours with the
// same meaning that fit the same place. A text with nothing in one language prints nothing there.
#include <cstdint>
#include <string_view>

#include "platform/TextLanguage.h"

enum class WindowText : uint8_t {
    // the option screen: the help of each entry, then the second lines
    OptionWave,
    OptionMidi,
    OptionDifficulty,
    OptionHiScore,
    OptionWaitControl,
    OptionOtanoshimi,
    OptionBackOff,
    OptionExit,
    SettingIsOn,
    SettingIsOff,
    WaitKeys,
    OtanoshimiMore,
    // the extra-option screen: two lines per entry, in the order of its table
    StageSelect1,
    StageSelect2,
    MaxEnergy1,
    MaxEnergy2,
    Missless1,
    Missless2,
    Rest991,
    Rest992,
    PowerMax1,
    PowerMax2,
    SpeedChange1,
    SpeedChange2,
    Powerful1,
    Powerful2,
    ShortRange1,
    ShortRange2,
    MachineGun1,
    MachineGun2,
    BossStealth1,
    BossStealth2,
    EnemyStealth1,
    EnemyStealth2,
    EbStealth1,
    EbStealth2,
    Ninja1,
    Ninja2,
    MbStealth1,
    MbStealth2,
    ExtraExit1,
    ExtraExit2,
    // our own lines on the title, the high-score viewer and the replay list
    TitleKeys,
    ViewerReplays,
    ReplayListKeys,
    ReplayUnusable,
    // key hints the window shows over the picture
    ContinueHint,
    NameLettersHint,
    NameDoneHint,
    Count
};

std::string_view TextOf(WindowText text, TextLanguage language);
