#pragma once
// The routines that make the bosses fight, and the start values of a boss record. Each stage's
// row in the stage table (core/StageTable.h) names its bosses' values and routines.
//
// To add a boss: write its routines in a file of its own in this folder (Spider.cpp shows the
// form), as functions taking BossActions& (BossActions.h has shots, sparks, fans, aiming, beams,
// minions and the clock); declare them below; name them in its stage's row. The controller calls
// the routines, BossRendering.cpp draws the picture, and the collision routines need nothing more.
#include <cstdint>

struct BossActions;
// A boss routine: a start runs once as the boss appears, entry effects every entering frame after
// the common entry step, a behaviour every fighting frame before the boss moves by VX, VY.
using BossRoutine = void (*)(BossActions&);

namespace boss_routines {
void SpiderEntry(BossActions&); // Spider.cpp
void SpiderBehaviour(BossActions&);
void EvilEyeStart(BossActions&); // EvilEye.cpp
void EvilEyeEntry(BossActions&);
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

// The escaping pod of phase 4: from the stage boss's last place, straight up, on PicTeki.
inline constexpr BossStart kEscapingPod = {0, 0, -5, 32, 32, 64, 64, 0, false, true, 0};
