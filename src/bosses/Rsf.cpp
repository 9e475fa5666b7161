// R S F, the last stage's boss, with its four escort pods.
// Its programme is not written yet: until it is, the boss only drifts as it came in.
#include "bosses/BossActions.h"
#include "bosses/BossTable.h"

namespace boss_routines {

void RsfEntry(BossActions&) {}
void RsfBehaviour(BossActions&) {}

} // namespace boss_routines
