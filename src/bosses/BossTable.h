#pragma once
// Every boss of the game in one table, one row per stage: the stage boss and the extra boss that
// may follow it, their start values, time limits, and the routines that make them fight.
//
// To add a boss: write its routines in a file of its own in this folder (Spider.cpp shows the
// form), as functions taking BossActions& (BossActions.h has shots, sparks, fans, aiming, beams,
// minions and the clock); declare them below; name them in its stage's row. Start values,
// energy and limits go in the same row. The controller calls the routines, BossRendering.cpp
// draws the picture, and the collision routines need nothing more.
#include <cstdint>

struct BossActions;
// A boss routine: entry effects run every entering frame after the common entry step, a
// behaviour every fighting frame before the boss moves by VX, VY.
using BossRoutine = void (*)(BossActions&);

namespace boss_routines {
void SpiderEntry(BossActions&); // Spider.cpp
void SpiderBehaviour(BossActions&);
void EvilEyeEntry(BossActions&); // EvilEye.cpp
void EvilEyeBehaviour(BossActions&);
void TentaclesEntry(BossActions&); // Tentacles.cpp
void TentaclesBehaviour(BossActions&);
void SpawnTentacleMinion(BossActions&, int x, int y); // a chaser; RENOIR sends them too
void DeathEntry(BossActions&);                        // Death.cpp
void DeathBehaviour(BossActions&);
void RenoirEntry(BossActions&); // Renoir.cpp
void RenoirBehaviour(BossActions&);
void RsfEntry(BossActions&); // Rsf.cpp
void RsfBehaviour(BossActions&);
void MitchamKaiBehaviour(BossActions&); // EmergencyPods.cpp
void MitchamMk2Behaviour(BossActions&);
void Mitcham3Behaviour(BossActions&);
void Mitcham4Behaviour(BossActions&);
void BattleshipBehaviour(BossActions&); // Battleship.cpp
} // namespace boss_routines

// Start values of a boss record; VX, Timer start at 0, Countdown at 64, Active false.
struct BossStart {
    int16_t X, Y, VY, Width, Height, SheetX, SheetY;
    int16_t Energy;    // at weapon power 0 and 1
    bool PowerScaled;  // grows by a quarter per power level above 1
    bool FromEnemies;  // the picture lies on PicTeki, not on the boss sheet
    int16_t TimeLimit; // fight frames before it self-destructs
};

struct BossStage {
    int16_t Stage;
    BossStart Boss;
    BossRoutine Entry, Behaviour;
    bool HasExtra; // stage 5 has none
    BossStart Extra;
    BossRoutine ExtraBehaviour;
};

namespace boss_table {
namespace r = boss_routines;
// clang-format off
inline constexpr BossStage kStages[] = {
    //  X, Y, VY, Width, Height, SheetX, SheetY, energy, power-scaled, on PicTeki, time limit
    {1, {155, -128,  0, 240, 224,    0,   0,  400, true,  false, 2000}, r::SpiderEntry,    r::SpiderBehaviour,
        true,  {155, -200, 5,  48,  48,   96, 672,  150, false, false, 2000}, r::MitchamKaiBehaviour},
    {2, {155,  120,  0, 224, 192,  240,   0,  450, true,  false, 3000}, r::EvilEyeEntry,   r::EvilEyeBehaviour,
        true,  {155, -200, 5,  96,  80,    0, 672,  250, false, false, 3000}, r::MitchamMk2Behaviour},
    {3, {180,  480, -8, 224, 224,  464,   0,  500, true,  false, 3000}, r::TentaclesEntry, r::TentaclesBehaviour,
        true,  {155, -200, 5, 192, 144,    0,   0,  400, false, false, 3000}, r::Mitcham3Behaviour},
    {4, {155,  120,  0, 224, 224,  688,   0,  550, true,  false, 3000}, r::DeathEntry,     r::DeathBehaviour,
        true,  {155, -200, 5, 192, 192,    0, 288,  600, false, false, 3000}, r::Mitcham4Behaviour},
    {5, {155,  155,  0, 256, 256,  912,   0, 1200, true,  false, 5000}, r::RenoirEntry,    r::RenoirBehaviour,
        false, {},                                                        nullptr},
    {6, {155,  -40,  0,  48,  64,  192, 192,  500, false, true,  4900}, r::RsfEntry,       r::RsfBehaviour,
        true,  {160, -196, 4, 160, 192,    0, 832, 1000, true,  false, 5000}, r::BattleshipBehaviour},
};
// clang-format on
} // namespace boss_table

// The row of a stage (1..6); stages outside that range get the nearest row.
const BossStage& BossOfStage(int stage);

// The escaping pod of phase 4: from the stage boss's last place, straight up, on PicTeki.
inline constexpr BossStart kEscapingPod = {0, 0, -5, 32, 32, 64, 64, 0, false, true, 0};
