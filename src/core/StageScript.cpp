// The stage timeline: the interpreter that fires a stage's records frame by frame and places
// each kind where its row in the kind table says.
#include <algorithm>
#include <sstream>
#include <string>

#include "core/Game.h"
#include "core/Numeric.h"
#include "core/StageFile.h"
#include "formats/ContentFile.h"

void Game::LoadStageScript() {
    if (GameMode == 1) {
        StageScript[0] = {10, 160, 0, EnemyKind::ItemCarrier, 0};
        StageScript[1] = {21, 0, 0, EnemyKind::BossRecord, 0};
        return;
    }
    const char* script = StageOf(StageNumber).Script;
    if (!script || IsExtraStage(StageNumber)) { // the extra stage's own timeline
        StageScript[0] = {5, 160, 0, EnemyKind::ItemCarrier, 0};
        StageScript[1] = {8, 160, 0, EnemyKind::ItemCarrier, 0};
        StageScript[2] = {11, 160, 0, EnemyKind::ItemCarrier, 0};
        StageScript[3] = {21, 0, 0, EnemyKind::BossRecord, 0};
        return;
    }

    const std::string name = script;
    const ContentFile content = ReadContentFile(ProgramPath(name), ContentCap::Stage);
    StageFile file;
    if (content.Ok()) {
        std::istringstream in(std::string(content.Bytes.begin(), content.Bytes.end()));
        file = ReadStageFile(in);
    } else {
        file.Error = content.Why;
    }
    if (!file.Error.empty()) {
        FatalFile("stage", name, file.Error);
        return;
    }
    // Records past the new file's end keep what an earlier stage left; the boss record stops the
    // timeline before it reaches them.
    std::copy(file.Records.begin(), file.Records.end(), StageScript.begin());
}

void Game::FindWarningFrame() {
    for (const ScriptRecord& r : StageScript) {
        if (r.Kind == EnemyKind::BossRecord) {
            WarningFrame = Wrap16(10 * r.Time - 100);
            return;
        }
    }
}

void Game::RunStageScript() {
    for (;;) {
        if (StagePhase > Phase::Stage) return;
        if (ScriptIndex < 0 || ScriptIndex >= static_cast<int>(StageScript.size())) return;
        const ScriptRecord r = StageScript[ScriptIndex];
        if (10 * r.Time != FrameCounter) return;
        // A full table drops the record, but never the boss: the stage could not end without it.
        if (EnemyCount > 15 && r.Kind != EnemyKind::BossRecord) {
            ScriptIndex += 1;
            continue;
        }
        if (r.Kind == EnemyKind::BossRecord) {
            StartBoss();
        } else if (IsTimelineKind(r.Kind)) {
            if (r.Kind != EnemyKind::Obstacle) EnemiesAppeared += 1;
            for (int slot = 0; slot < static_cast<int>(EnemyTable.size()); ++slot) {
                if (EnemyTable[slot].Active) continue;
                EnemyCount += 1;
                PlaceTimelineEnemy(slot, r);
                break;
            }
        }
        ScriptIndex += 1;
    }
}

void Game::PlaceTimelineEnemy(int slot, const ScriptRecord& r) {
    EnemyRecord& e = EnemyTable[slot];
    e.Kind = r.Kind;
    e.Variant = r.Param;
    e.X = r.X;
    e.Y = r.Y;

    const EnemyKindInfo* kind = FindEnemyKind(e.Kind);
    if (!kind || !kind->Timeline) return; // the slot stays free
    const TimelineStart& s = kind->Start;
    e.Heading = s.Heading;
    e.Speed = s.Speed;
    e.Width = s.Width;
    e.Height = s.Height;
    e.SpriteX = s.SpriteX;
    e.SpriteY = s.SpriteY;
    e.Timer = s.Timer;
    e.Hits = Difficulty == 0 ? s.EasyHits : s.Hits;
    e.Points = s.Points;
    if (s.Adjust) s.Adjust(e, Difficulty);
    e.DeathTimer = 0;
    e.Active = true;

    if (e.Kind == EnemyKind::Carrier && e.Variant == 1) {
        TimelineHold = true;
        BossMode = 0;
    }
    if (e.Kind == EnemyKind::ItemCarrier && Player.PowerLevel == 3) e.Variant = 1;
}
