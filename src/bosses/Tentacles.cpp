// TENTACLES, the third stage's boss.
// Its programme is not written yet: until it is, the boss only drifts as it came in.
#include "bosses/BossActions.h"
#include "bosses/BossTable.h"

namespace boss_routines {

void TentaclesEntry(BossActions&) {}
void TentaclesBehaviour(BossActions&) {}

} // namespace boss_routines
