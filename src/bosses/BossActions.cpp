/*
 * Spawns a boss's minion into the first inactive enemy slot, filling every field with values
 * wrapped to 16 bits.
 */
#include "bosses/BossActions.h"

void BossActions::Minion(int kind, int x, int y, int heading, int speed, int spriteX, int spriteY, int timer,
                         int hits) const {
    if (G.EnemyCount > 14) return;
    // If every slot is active, nothing spawns and the count stays unchanged.
    for (EnemyRecord& e : G.EnemyTable) {
        if (e.Active) continue;
        e.Kind = Wrap16(kind);
        e.X = Wrap16(x);
        e.Y = Wrap16(y);
        e.Heading = Wrap16(heading);
        e.Speed = Wrap16(speed);
        e.Width = 32;
        e.Height = 32;
        e.SpriteX = Wrap16(spriteX);
        e.SpriteY = Wrap16(spriteY);
        e.DeathTimer = 0;
        e.Timer = Wrap16(timer);
        e.Hits = Wrap16(hits);
        e.Active = true;
        e.Points = Game::ChildEnemyPoints(kind);
        // Counting here keeps the cap check above current.
        G.EnemyCount += 1;
        return;
    }
}
