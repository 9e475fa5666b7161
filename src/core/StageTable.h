#pragma once
// Every stage of the game in one table, one row per stage in the order they are played: where its
// timeline comes from, its music, its bosses (names, start values, routines, looks) and what
// follows the stage boss. The last row is the extra stage, reached by clearing all the others
// without a continue or extra options; the row before it ends an ordinary game. Every bound of
// the game (stage select, replays, the simulator, the boss names) comes from the table's size.
//
// To add a stage: HACKING.md, "Add a stage".
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "bosses/BossTable.h"

// What follows the stage boss's death.
enum class AfterBoss : uint8_t {
    StageClear, // the tally (in boss mode the next stage); the stage has no extra boss
    PodEscape,  // its pod flies off and may turn to fight; in boss mode the extra boss comes at once
    ExtraFight, // the extra boss comes at once
};

// How the stage boss shows while it comes in (BossRendering.cpp).
enum class EntryLook : uint8_t {
    Wave,          // 2-pixel rows swaying less and less
    EyeMesh,       // a mesh of lines that closes up, under the shining pupil
    TentacleSweep, // 2-pixel columns sweeping up from the bottom, the middle one first
    DeathFlash,    // inside a white flash
    TearAndShear,  // as Wave; before its later forms (clock 360, 1051) torn, then sheared apart
    Whole,         // the whole picture at once
};

// How a boss that runs out of time takes its leave.
enum class TimeOutEnd : uint8_t {
    Burst, // 200 shots at the ship
    Beam,  // a beam down from where it is
};

// Boss clock values strictly between After and Before; {0, 0} is never.
struct ClockSpan {
    int16_t After = 0, Before = 0;
    constexpr bool Holds(int t) const { return After < t && t < Before; }
    constexpr bool EndsAt(int t) const { return After < Before && t == Before; }
};

struct StageRow {
    const char* Script = nullptr; // the timeline's file; none: the extra stage's own timeline
    const char* Music = nullptr;
    const char* BossMusic = "boss1.mid";
    const char* BossName = "";
    const char* ExtraBossName = "";
    BossStart Boss{};
    BossRoutine Start = nullptr, Entry = nullptr, Behaviour = nullptr;
    EntryLook Look = EntryLook::Wave;
    ClockSpan CoreForm{};      // a white ball stands for the boss while its clock is in here
    ClockSpan WarningAgain{};  // the warning banner shows again while the boss clock is in here
    bool EscortsLeave = false; // escort pods in enemy slots 0..3 leave with the boss
    TimeOutEnd TimeOut = TimeOutEnd::Burst;
    AfterBoss After = AfterBoss::StageClear;
    const char* ExtraBanner = ""; // the line above the extra boss's name
    BossStart Extra{};
    BossRoutine ExtraBehaviour = nullptr;

    constexpr bool HasExtra() const { return After != AfterBoss::StageClear; }
};

namespace stage_table {
namespace r = boss_routines;
// clang-format off
inline constexpr StageRow kStages[] = {
    //                      X,    Y,  VY, Width, Height, SheetX, SheetY, energy, power-scaled, on PicTeki, time limit
    {.Script = "s1.dat", .Music = "main1.mid", .BossName = "THE SPIDER", .ExtraBossName = "MITCHAM KAI",
     .Boss  = {155, -128,  0, 240, 224,    0,   0,  400, true,  false, 2000},
     .Entry = r::SpiderEntry, .Behaviour = r::SpiderBehaviour,
     .After = AfterBoss::PodEscape, .ExtraBanner = "EMERGENCY POD",
     .Extra = {155, -200,  5,  48,  48,   96, 672,  150, false, false, 2000}, .ExtraBehaviour = r::MitchamKaiBehaviour},
    {.Script = "s2.dat", .Music = "main2.mid", .BossName = "EVIL EYE", .ExtraBossName = "MITCHAM MK2",
     .Boss  = {155,  120,  0, 224, 192,  240,   0,  450, true,  false, 3000},
     .Start = r::EvilEyeStart, .Entry = r::EvilEyeEntry, .Behaviour = r::EvilEyeBehaviour, .Look = EntryLook::EyeMesh,
     .After = AfterBoss::PodEscape, .ExtraBanner = "EMERGENCY POD",
     .Extra = {155, -200,  5,  96,  80,    0, 672,  250, false, false, 3000}, .ExtraBehaviour = r::MitchamMk2Behaviour},
    {.Script = "s3.dat", .Music = "main1.mid", .BossName = "TENTACLES", .ExtraBossName = "MITCHAM 3",
     .Boss  = {180,  480, -8, 224, 224,  464,   0,  500, true,  false, 3000},
     .Entry = r::TentaclesEntry, .Behaviour = r::TentaclesBehaviour, .Look = EntryLook::TentacleSweep,
     .After = AfterBoss::PodEscape, .ExtraBanner = "EMERGENCY POD",
     .Extra = {155, -200,  5, 192, 144,    0,   0,  400, false, false, 3000}, .ExtraBehaviour = r::Mitcham3Behaviour},
    {.Script = "s4.dat", .Music = "main2.mid", .BossName = "THE DEATH", .ExtraBossName = "MITCHAM 4",
     .Boss  = {155,  120,  0, 224, 224,  688,   0,  550, true,  false, 3000},
     .Entry = r::DeathEntry, .Behaviour = r::DeathBehaviour, .Look = EntryLook::DeathFlash, .CoreForm = {250, 721},
     .After = AfterBoss::PodEscape, .ExtraBanner = "EMERGENCY POD",
     .Extra = {155, -200,  5, 192, 192,    0, 288,  600, false, false, 3000}, .ExtraBehaviour = r::Mitcham4Behaviour},
    {.Script = "s5.dat", .Music = "main3.mid", .BossMusic = "boss2.mid", .BossName = "RENOIR", .ExtraBossName = "HENDLIXON MK2",
     .Boss  = {155,  155,  0, 256, 256,  912,   0, 1200, true,  false, 5000},
     .Entry = r::RenoirEntry, .Behaviour = r::RenoirBehaviour, .Look = EntryLook::TearAndShear,
     .WarningAgain = {360, 400}},
    {.Script = nullptr, .Music = "main3.mid", .BossName = "R S F", .ExtraBossName = "HENDLIXON MK2",
     .Boss  = {155,  -40,  0,  48,  64,  192, 192,  500, false, true,  4900},
     .Entry = r::RsfEntry, .Behaviour = r::RsfBehaviour, .Look = EntryLook::Whole, .EscortsLeave = true,
     .TimeOut = TimeOutEnd::Beam, .After = AfterBoss::ExtraFight, .ExtraBanner = "ULTIMATE BS",
     .Extra = {160, -196,  4, 160, 192,    0, 832, 1000, true,  false, 5000}, .ExtraBehaviour = r::BattleshipBehaviour},
};
// clang-format on
} // namespace stage_table

inline constexpr int kStageCount = static_cast<int>(std::size(stage_table::kStages));
// The extra stage is the last row; the one before it ends an ordinary game.
inline constexpr int kExtraStage = kStageCount;
inline constexpr int kFinalStage = kStageCount - 1;
constexpr bool IsExtraStage(int stage) {
    return stage >= kExtraStage;
}

// The row of a stage (1..kStageCount); stages outside that range get the nearest row.
inline const StageRow& StageOf(int stage) {
    return stage_table::kStages[stage < 1 ? 0 : stage > kStageCount ? kStageCount - 1 : stage - 1];
}
// The row of a stage, or nothing outside the table.
inline const StageRow* FindStage(int stage) {
    return stage >= 1 && stage <= kStageCount ? &stage_table::kStages[stage - 1] : nullptr;
}
