// The ultimate battleship, the extra boss of the last stage.
// Its programme is not written yet: until it is, the boss only drifts as it came in.
#include "bosses/BossActions.h"
#include "bosses/BossTable.h"

namespace boss_routines {

void BattleshipBehaviour(BossActions&) {}

} // namespace boss_routines
