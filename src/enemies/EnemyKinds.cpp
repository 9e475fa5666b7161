#include "enemies/EnemyKinds.h"

#include "core/Game.h"
#include "enemies/ScriptActions.h"

const EnemyKindInfo* FindEnemyKind(int kind) {
    for (const EnemyKindInfo& row : enemy_kinds_table::kRows)
        if (row.Kind == kind) return &row;
    return nullptr;
}

std::span<const EnemyKindInfo> EnemyKinds() {
    return enemy_kinds_table::kRows;
}

void Game::RunEnemyScript(int i) {
    const EnemyKindInfo* kind = FindEnemyKind(EnemyTable[i].Kind);
    if (!kind) return; // no script: the common steps only
    // A boss may place its children without a score; whatever the slot held before never counts.
    if (!kind->Timeline) EnemyTable[i].Points = kind->ChildPoints;
    ScriptActions a(*this, i);
    kind->Script(a);
}

int16_t Game::ChildEnemyPoints(int kind) {
    const EnemyKindInfo* row = FindEnemyKind(kind);
    return row && !row->Timeline ? row->ChildPoints : 100;
}
