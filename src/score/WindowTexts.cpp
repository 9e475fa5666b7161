/*
 * Holds the Japanese and English wording of each WindowText in one table and looks it up by
 * enumeration value. A constexpr pass builds an array indexed by that value. Two static_asserts
 * stop the build if the table's length differs from WindowText::Count or any value has no row, so
 * each new enumerator needs a matching row. TextOf returns an empty view for a value outside the
 * enumeration.
 */
#include "score/WindowTexts.h"

#include <array>

namespace {

// An empty string is a valid row. PrintText draws nothing when Words gives an empty view.
struct Both {
    WindowText Text;
    const char* Japanese;
    const char* English;
};

// Rows may be in any order, since kByText places each one by its enumeration value.
constexpr Both kTexts[] = {
    {WindowText::OptionWave, "ゲーム効果音のON/OFFの切り替え", "Sound effects on or off"},
    {WindowText::OptionMidi, "ゲーム音楽のON/OFFの切り替え", "Music on or off"},
    {WindowText::OptionDifficulty, "難易度の設定をします", "Sets the difficulty"},
    {WindowText::OptionHiScore, "ハイスコアを表示します", "Shows the high scores"},
    {WindowText::OptionWaitControl, "ゲームウェイトの調節をします", "Sets the game's wait (speed)"},
    {WindowText::OptionOtanoshimi, "お楽しみモードです", "Extra options, just for fun"},
    {WindowText::OptionBackOff, "ONにすると背景が無くなります", "ON takes the background away"},
    {WindowText::OptionExit, "ゲームオプションを終了します", "Leaves the game options"},
    {WindowText::SettingIsOn, "現在の設定はONです", "It is ON now"},
    {WindowText::SettingIsOff, "現在の設定はOFFです", "It is OFF now"},
    {WindowText::WaitKeys, "左右のキーで数値を調整して下さい", "Change it with left and right"},
    {WindowText::OtanoshimiMore, "いろんな項目を設定可能です", "Many things can be set here"},

    {WindowText::StageSelect1, "ステージセレクト", "Starting stage"},
    {WindowText::StageSelect2, "１で未設定", "1: not set"},
    {WindowText::MaxEnergy1, "エネルギー自動回復", "Energy refills"},
    {WindowText::MaxEnergy2, "", "by itself"},
    {WindowText::Missless1, "無敵", "Invincible"},
    {WindowText::Missless2, "", ""},
    {WindowText::Rest991, "残機９９", "99 lives"},
    {WindowText::Rest992, "", ""},
    {WindowText::PowerMax1, "パワーマックス", "Full power"},
    {WindowText::PowerMax2, "", ""},
    {WindowText::SpeedChange1, "移動速度調整", "Ship speed"},
    {WindowText::SpeedChange2, "０で未設定", "0: not set"},
    {WindowText::Powerful1, "攻撃力２倍", "Double attack"},
    {WindowText::Powerful2, "", ""},
    {WindowText::ShortRange1, "射程設定", "Shot range"},
    {WindowText::ShortRange2, "０で未設定", "0: not set"},
    {WindowText::MachineGun1, "超連射", "Rapid fire"},
    {WindowText::MachineGun2, "", ""},
    {WindowText::BossStealth1, "ボス消失", "Bosses invisible"},
    {WindowText::BossStealth2, "", ""},
    {WindowText::EnemyStealth1, "敵消失", "Enemies invisible"},
    {WindowText::EnemyStealth2, "", ""},
    {WindowText::EbStealth1, "敵弾消失", "Enemy shots"},
    {WindowText::EbStealth2, "", "invisible"},
    {WindowText::Ninja1, "自機消失", "Your ship"},
    {WindowText::Ninja2, "", "invisible"},
    {WindowText::MbStealth1, "自機弾消失", "Your shots"},
    {WindowText::MbStealth2, "", "invisible"},
    {WindowText::ExtraExit1, "設定を終了", "Leave"},
    {WindowText::ExtraExit2, "", ""},

    {WindowText::TitleKeys, "Z: 決定   ESC: 終了   U: パッド ON / OFF   F1: 設定",
     "Z: DECIDE  ESC: QUIT  U: PAD ON / OFF  F1: SETTINGS"},
    {WindowText::ViewerReplays, "R: リプレイ", "R: REPLAYS"},
    {WindowText::ReplayListKeys, "Z: 再生    X: 戻る", "Z: WATCH    X: BACK"},
    {WindowText::ReplayUnusable, "このリプレイは使えません: ", "This replay cannot be used: "},

    {WindowText::ContinueHint, "Z: コンティニュー      X: カウントを早める",
     "Z: continue      X: count faster"},
    {WindowText::NameLettersHint, "← →: 文字      Z: 次へ      X: 戻る",
     "← →: letter      Z: next      X: back"},
    {WindowText::NameDoneHint, "Z: 登録      X: 戻る", "Z: enter the name      X: back"},
};

// The table in the order of the enumeration, checked when it is built.
constexpr auto kByText = [] {
    // Every slot starts null. A duplicate row overwrites the earlier pointer, and with the length
    // fixed some other value is left null, which kEveryTextOnce rejects.
    std::array<const Both*, static_cast<size_t>(WindowText::Count)> at{};
    for (const Both& b : kTexts) at[static_cast<size_t>(b.Text)] = &b;
    return at;
}();
// A missing or extra row changes the count and fails here before the slot check.
static_assert(std::size(kTexts) == static_cast<size_t>(WindowText::Count), "a text is missing or twice");
constexpr bool kEveryTextOnce = [] {
    for (const Both* b : kByText)
        if (!b) return false;
    return true;
}();
static_assert(kEveryTextOnce, "every text of the enumeration is in the table once");

} // namespace

std::string_view TextOf(WindowText text, TextLanguage language) {
    const size_t i = static_cast<size_t>(text);
    // An out-of-range value, Count included, gives an empty view instead of indexing past the
    // array.
    if (i >= kByText.size()) return {};
    // Any language other than Japanese gets the English wording.
    return language == TextLanguage::Japanese ? kByText[i]->Japanese : kByText[i]->English;
}
