/*
 * Moves a game from stage to stage and decides how it ends. NextStage advances StageNumber, then
 * ends the game, sends it to the extra stage, or starts the next stage through StartStageNormal.
 * Boss mode (GameMode 1) takes its own path in NextBossModeStage, which clears fewer tables and
 * enters the frame loop only for the first boss. RunSequence builds the chain of closing screens
 * and hands it to Screens. AcceptContinue steps StageNumber back one so that NextStage replays the
 * same stage.
 */
#include "core/Achievements.h"
#include "core/ExtraOptions.h"
#include "core/Game.h"
#include "core/StageTable.h"
#include "screens/Screens.h"

namespace {
// A new game and every continue start with these (REST 99 and POWER MAX raise them).
int16_t StartLives(const Game& g) {
    return (g.ExtraFlagsA & ExtraA::Rest99) ? 100 : 3;
}
int16_t StartPower(const Game& g) {
    return (g.ExtraFlagsA & ExtraA::PowerMax) ? 3 : 0;
}

// Only each record's Active flag is cleared; the rest of each record's data is left as it was.
template <typename Table> void Deactivate(Table& table) {
    for (auto& record : table) record.Active = false;
}
} // namespace

// Called only when StageNumber reaches 1. It resets the score, lives, power, pod and boss values,
// and copies every stage's boss names from the stage table.
void Game::StartNewGameValues() {
    Score = 0;
    Lives = StartLives(*this);
    Player.PowerLevel = StartPower(*this);
    Player.Energy = 0;
    PodBonus = true;
    PodAllowed = true;
    BossMaxEnergy = 400;
    Boss.Energy = 0;
    SeparatorColor = static_cast<int32_t>(PaletteColor(0));
    for (int i = 0; i < kStageCount; ++i) {
        BossNames[i] = stage_table::kStages[i].BossName;
        ExtraBossNames[i] = stage_table::kStages[i].ExtraBossName;
    }
}

void Game::DeactivateStageTables() {
    Deactivate(EnemyShotTable);
    Deactivate(PlayerShotTable);
    Deactivate(EnemyTable);
    Deactivate(StarTable);
    Deactivate(SceneryTable);
    Deactivate(BeamTable);
    Deactivate(ItemTable);
}

void Game::NextStage() {
    if (GameMode == 1) {
        NextBossModeStage();
        return;
    }
    MoveStarted = false;
    Picture1.SetBackColour(PaletteColor(0));
    DeactivateStageTables();
    StageNumber += 1;

    const bool extras = ExtraFlagsA != 0;
    // Take kExtraStage as N. Clearing stage N-1 with a continue used, or with any extra option
    // set, makes StageNumber N and ends the game here. Clearing the extra stage makes StageNumber
    // greater than N, which always ends the game.
    if (StageNumber > kExtraStage || (StageNumber == kExtraStage && (ContinueUsed || extras))) {
        StagePhase = Phase::NoGame;
        // A continue alone still earns GameCleared and the all-clear screen. With extra options
        // set, no unlock flag is granted.
        if (StageNumber == kExtraStage && !extras) {
            UnlockFlags |= UnlockA::GameCleared;
            RunSequence(ScreenSequence::AllClearThenEnd);
            return;
        }
        // Only a run past the extra stage with no extra options unlocks ExtraStageCleared and
        // plays the ending music.
        if (StageNumber > kExtraStage && !extras) {
            UnlockFlags |= UnlockA::ExtraStageCleared;
            PlayEndingMusic();
        }
        RunSequence(ScreenSequence::GameEnd);
        return;
    }
    if (StageNumber == kExtraStage) {
        // The last stage cleared without a continue or extra options: on to the extra stage.
        StagePhase = Phase::NoGame;
        UnlockFlags |= UnlockA::GameCleared;
        // The ship-specific unlock needs a difficulty above 0.
        if (Difficulty > 0) UnlockFlags |= UnlockA::ShipCleared(Player.ShipType);
        RunSequence(ScreenSequence::AllClearThenStage6);
        return;
    }
    // StageNumber is 1 only at a game's start, or after a continue taken on stage 1. Play jumps to
    // StartStage, so a StartStage of 3 makes the first stage played 3.
    if (StageNumber == 1) {
        ErasedShots = 0;
        StageNumber = StartStage;
        StartNewGameValues();
    }
    StartStageNormal();
}

void Game::ResetStageValues() {
    BossTimedOut = false;
    StageBonus = 0;
    FrameCounter = 0;
    StagePhase = Phase::Stage;
    ItemCount = 0;
    BeamCount = 0;
    CancelBeams = false;
    ScrollDX = 0;
    ScrollDY = 0;
    // The script is loaded before ScriptIndex is rewound, and FindWarningFrame runs only after the
    // load.
    LoadStageScript();
    ScriptIndex = 0;
    TimelineHold = false;
    BossMode = 0;
    BossStep = 0;
    ComboTimer = 0;
    FindWarningFrame();
}

void Game::ResetPlayerAndCounters() {
    ResetPlayerForStage();
    SpecialTimer = 0;
    SpecialKills = 0;
    EnemiesAppeared = 0;
    EnemiesDestroyed = 0;
    NoMissStage = true;
    MaxCombo = 0;
    PlayerShotCount = 0;
    EnemyShotCount = 0;
    EnemyCount = 0;
}

void Game::StartStageNormal() {
    ResetPlayerAndCounters();
    ResetStageValues();
    if (Ended) return; // the stage file could not be read
    Picture1.Clear();
    DrawHudLabels();
    PlayStageMusic();
    RunFrameLoop();
}

// Between bosses only the beams and items are cleared. The other tables, the player and the
// counters carry over to the next boss.
void Game::NextBossModeStage() {
    MoveStarted = false;
    Picture1.SetBackColour(PaletteColor(0));
    Deactivate(BeamTable);
    Deactivate(ItemTable);
    StageNumber += 1;
    if (StageNumber > kStageCount) {
        // After the last boss, a running special timer pays its combo bonus before the ending
        // screens.
        if (SpecialTimer > 0) AddScore(ComboBonus(SpecialKills));
        StagePhase = Phase::NoGame;
        RunSequence(ScreenSequence::BossModeCleared);
        return;
    }
    if (StageNumber == 1) {
        DeactivateStageTables();
        ErasedShots = 0;
        StartStage = 1;
        // A boss-mode run clears the GameCleared unlock flag.
        UnlockFlags &= ~UnlockA::GameCleared;
        StageNumber = 1;
        StartNewGameValues();
        ResetPlayerAndCounters();
    }
    ResetStageValues();
    if (Ended) return;
    PlayStageMusic();
    // Only the first boss enters the frame loop; later bosses go on in the running one.
    if (StageNumber == 1) RunFrameLoop();
}

void Game::RunSequence(ScreenSequence Sequence) {
    std::vector<std::unique_ptr<Screen>> screens;
    switch (Sequence) {
    case ScreenSequence::GameEnd:
        break;
    case ScreenSequence::AllClearThenEnd:
        screens.push_back(MakeAllClearScreen());
        break;
    // The continuation calls StartStageNormal after the staff roll, so the extra stage starts with
    // StageNumber already at kExtraStage.
    case ScreenSequence::AllClearThenStage6:
        screens.push_back(MakeAllClearScreen());
        screens.push_back(MakeStaffRollScreen());
        screens.push_back(MakeContinuation([](Game& game) { game.StartStageNormal(); }));
        Screens.HandOverSequence(std::move(screens));
        return;
    case ScreenSequence::BossModeCleared:
        screens.push_back(MakeAllClearScreen());
        screens.push_back(MakeStaffRollScreen());
        break;
    }
    // Every other way out of a game ends the same way; the game-over screen leads to the title.
    screens.push_back(MakeRankingScreen());
    screens.push_back(MakeGameOverScreen());
    Screens.HandOverSequence(std::move(screens));
}

void Game::AcceptContinue() {
    Score = 0;
    Lives = StartLives(*this);
    Player.PowerLevel = StartPower(*this);
    // A continue on stage 3 sets StageNumber to 2, and NextStage raises it back to 3.
    StageNumber -= 1; // NextStage adds it again: the same stage (stage 1: a new game)
    ContinueUsed = true;
    ErasedShots = 0;
    NextStage();
}
