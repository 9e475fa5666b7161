// The boss controller: starting a boss, its entry, the per-stage behaviour from the boss table,
// the kill, the 90-frame death, what follows it (pod escape, extra fight, stage clear), the time
// limit, and the boss picture.
#include <algorithm>

#include "bosses/BossActions.h"
#include "bosses/BossTable.h"
#include "core/Game.h"
#include "core/Numeric.h"
#include "core/StageTable.h"
#include "enemies/ShotKinds.h"

namespace {

int16_t StartEnergy(const BossStart& s, int power) {
    if (!s.PowerScaled || power <= 1) return s.Energy;
    return RoundToInt16(s.Energy * (1 + 0.25 * (power - 1)));
}

void Fill(BossRecord& b, const BossStart& s, int16_t energy) {
    b.X = s.X;
    b.Y = s.Y;
    b.VX = 0;
    b.VY = s.VY;
    b.Width = s.Width;
    b.Height = s.Height;
    b.SheetX = s.SheetX;
    b.SheetY = s.SheetY;
    b.Timer = 0;
    b.Countdown = 64;
    b.Energy = energy;
    b.Active = false;
}

void ExplodeEnemies(Game& g) {
    for (EnemyRecord& e : g.EnemyTable)
        if (e.Active && e.DeathTimer == 0) e.DeathTimer = 1;
}

void Move(BossRecord& b) {
    b.X = Wrap16(b.X + b.VX);
    b.Y = Wrap16(b.Y + b.VY);
}

// The boss's energy gauge is painted over with black: the panel redraws it.
void ClearBossGauge(Game& g) {
    g.Picture1.SetPenMode(PenMode::CopyPen);
    g.Picture1.FillBoxSized(330, 370, 120, 32, PaletteColor(0));
}

// One frame of the death at clock c, for either boss: it shakes harder and sheds debris until
// 59, and blows apart at 60.
void DeathStep(Game& g, BossRecord& b, int c) {
    if (c < 60) {
        b.X = Wrap16(b.X + (c / 5) * Sign((c % 3) - 1));
        const double r1 = g.Random();
        const double r2 = g.Random();
        const double r3 = g.Random();
        const double r4 = g.Random();
        g.SpawnEnemyShot(static_cast<double>(b.X - b.Width / 2 + Int(r1 * b.Width)),
                         static_cast<double>(b.Y - b.Height / 2 + Int(r2 * b.Height)),
                         static_cast<double>(Int(r3 * 360)), static_cast<double>(Int(r4 * 9) + 1),
                         ShotKind::Puff);
        if (c % 5 == 0) g.PlayHitSound();
    }
    if (c == 60) {
        g.ScatterFragments();
        g.PlayHit2Sound();
    }
}

// The common entry step of the stage boss: the countdown (held or reversed by BossMode), the
// gauge filling on the first entry, then the stage's own effects.
void StageBossEntry(Game& g, const StageRow& stage) {
    BossRecord& b = g.Boss;
    if (g.BossMode == 1)
        b.Countdown += 1;
    else if (g.BossMode != 2)
        b.Countdown -= 1;
    if (b.Timer == 0) b.Energy = Wrap16(b.Energy + Int(g.BossMaxEnergy / 64.0));
    if (b.Countdown == 0) {
        b.Active = true;
        if (b.Timer == 0) b.Energy = g.BossMaxEnergy;
    }
    BossActions a(g, b, kStageBossId);
    if (stage.Entry) stage.Entry(a);
}

// Death clock 90: the stage boss is gone; its pod, its extra boss or the stage clear follows.
void FinishStageBoss(Game& g) {
    BossRecord& b = g.Boss;
    ExplodeEnemies(g);
    b.Active = false;
    b.Countdown = 0;
    b.Timer = 0;
    g.ScrollDX = 0;
    g.ScrollDY = 0;
    g.ReleaseBossSheet();
    const AfterBoss after = StageOf(g.StageNumber).After;
    if (after == AfterBoss::PodEscape && g.GameMode == 0) {
        g.StagePhase = Phase::PodEscape;
        g.ScrollDY = 5;
        g.SetUpExtraBoss();
    } else if (after != AfterBoss::StageClear) {
        g.PodBonus = false;
        g.StagePhase = Phase::ExtraBoss;
        g.ScrollDY = 8;
        g.SetUpExtraBoss();
        g.LoadBossSheet();
        g.FrameCounter = 0;
    } else {
        g.PodBonus = false;
        if (g.GameMode == 1) {
            g.NextStage();
        } else {
            g.StagePhase = Phase::StageCleared;
            g.FrameCounter = 0;
            g.PlayClearMusic();
        }
    }
}

void StageCleared(Game& g) {
    g.StagePhase = Phase::StageCleared;
    g.FrameCounter = 0;
    g.PlayClearMusic();
}

// Phase 4: the pod grows in at the boss's last place, then climbs away. Out of sight it either
// turns to fight or is gone for good.
void PodEscape(Game& g) {
    BossRecord& e = g.ExtraBoss;
    if (!e.Active && e.Countdown > 0) {
        e.Countdown -= 1;
        if (e.Countdown == 0) e.Active = true;
        return;
    }
    e.Y = Wrap16(e.Y + e.VY);
    if (e.Y >= -200) return;
    if (g.PodBonus && g.PodAllowed && !g.BossTimedOut && g.StartStage == 1) {
        g.StagePhase = Phase::ExtraBoss;
        g.SetUpExtraBoss();
        g.LoadBossSheet();
        g.FrameCounter = 0;
    } else {
        StageCleared(g);
        g.PodBonus = false;
    }
}

// Phase 5: the extra boss comes down filling its gauge, fights, and dies (its clock counts at the
// end of the frame, so its first death frame is 1).
void ExtraFight(Game& g) {
    BossRecord& e = g.ExtraBoss;
    if (!e.Active && e.Countdown > 0) {
        e.Countdown -= 1;
        e.Energy = Wrap16(e.Energy + Int(g.BossMaxEnergy / 64.0));
        if (e.Countdown == 0) {
            e.Active = true;
            e.Energy = g.BossMaxEnergy;
        }
        e.Y = Wrap16(e.Y + e.VY);
        return;
    }
    if (e.Countdown == 0) {
        const StageRow& stage = StageOf(g.StageNumber);
        BossActions a(g, e, kExtraBossId);
        if (stage.ExtraBehaviour) stage.ExtraBehaviour(a);
        Move(e);
        return;
    }
    const int c = e.Countdown;
    DeathStep(g, e, c);
    if (c < 90) {
        e.Countdown = Wrap16(c + 1);
        return;
    }
    e.Active = false;
    e.Countdown = 0;
    e.Timer = 0;
    g.ReleaseBossSheet();
    if (g.GameMode == 1) {
        g.NextStage();
        return;
    }
    StageCleared(g);
    g.ScrollDX = 0;
    g.ScrollDY = 0;
}

} // namespace

void Game::StartBoss() {
    const StageRow& stage = StageOf(StageNumber);
    Fill(Boss, stage.Boss, StartEnergy(stage.Boss, Player.PowerLevel));
    if (stage.Start) {
        BossActions a(*this, Boss, kStageBossId);
        stage.Start(a);
    }
    BossMaxEnergy = Boss.Energy;
    Boss.Energy = 0; // the gauge fills while the boss comes in
    StagePhase = Phase::StageBoss;
    LoadBossSheet();
    ExplodeEnemies(*this);
    BossMode = 0;
    BossStep = 0;
    FrameCounter = 0;
    PlayBossMusic();
}

void Game::UpdateBoss() {
    BossRecord& b = Boss;
    const StageRow& stage = StageOf(StageNumber);
    if (!b.Active && b.Countdown > 0) {
        StageBossEntry(*this, stage); // no movement step while entering
        return;
    }
    if (b.Countdown == 0) {
        BossActions a(*this, b, kStageBossId);
        if (stage.Behaviour) stage.Behaviour(a);
        Move(b); // also after a behaviour that returned early
        return;
    }
    b.Countdown = Wrap16(b.Countdown + 1); // so the first death frame is 2
    DeathStep(*this, b, b.Countdown);
    if (b.Countdown == 90) FinishStageBoss(*this);
}

void Game::UpdateExtraBoss() {
    if (StagePhase == Phase::PodEscape)
        PodEscape(*this);
    else if (StagePhase == Phase::ExtraBoss)
        ExtraFight(*this);
}

void Game::SetUpExtraBoss() {
    if (StagePhase == Phase::PodEscape) {
        Fill(ExtraBoss, kEscapingPod, 0);
        ExtraBoss.X = Boss.X;
        ExtraBoss.Y = Boss.Y;
        return;
    }
    const StageRow& stage = StageOf(StageNumber);
    if (!stage.HasExtra()) return; // a stage without an extra boss never gets here
    Fill(ExtraBoss, stage.Extra, 0);
    BossMaxEnergy = StartEnergy(stage.Extra, Player.PowerLevel);
    BossMode = 0;
    BossStep = 0;
}

void Game::DefeatBoss() {
    if (StagePhase == Phase::StageBoss) {
        Boss.Active = true;
        Boss.Energy = 0;
        CancelBeams = true;
        ClearBossGauge(*this);
        Boss.Countdown = 1;
        // Escort pods leave with their boss.
        if (StageOf(StageNumber).EscortsLeave)
            for (int i = 0; i < 4; ++i) EnemyTable[i].Timer = 4001;
    } else {
        ExtraBoss.Countdown = 1;
        ExtraBoss.Energy = 0;
        CancelBeams = true;
        ClearBossGauge(*this);
    }
    ScatterFragments();
}

void Game::BossTimeOut() {
    if (StagePhase != Phase::StageBoss && StagePhase != Phase::ExtraBoss) return;
    const bool stageBoss = StagePhase == Phase::StageBoss;
    const StageRow& stage = StageOf(StageNumber);
    if (!stageBoss && !stage.HasExtra()) return;
    BossRecord& b = stageBoss ? Boss : ExtraBoss;
    const int limit = stageBoss ? stage.Boss.TimeLimit : stage.Extra.TimeLimit;
    if (FrameCounter <= limit || !b.Active || b.Countdown != 0) return;

    PlayHit2Sound();
    b.Energy = 0;
    DefeatBoss();
    if (stage.TimeOut == TimeOutEnd::Burst) {
        // A farewell burst at the ship.
        const int16_t aim = Search_R(stageBoss ? kStageBossId : kExtraBossId);
        for (int i = 0; i < 200; ++i) {
            const double r1 = Random();
            const double r2 = Random();
            SpawnEnemyShot(b.X, b.Y, static_cast<double>(aim - 30 + Int(r1 * 61)),
                           static_cast<double>(10 + Int(r2 * 20)), ShotKind::Straight);
        }
    } else if (!stageBoss) {
        CancelBeams = false;
        SpawnBeam(b.X, 0, -1, 0, 0, 40, 1, 20);
    } else if (-30 < b.X && b.X < 350 && -40 < b.Y && b.Y < 520) {
        CancelBeams = false;
        SpawnBeam(b.X, 0, -1, 0, 0, 10, 0, 20);
    }
    if (stageBoss) BossTimedOut = true;
}

void Game::LoadBossSheet() {
    const bool stageBoss = StagePhase == Phase::StageBoss;
    const BossRecord& b = stageBoss ? Boss : ExtraBoss;
    PicTemp.Resize(stageBoss ? 1280 : 192, stageBoss ? 512 : 1216);
    PicTemp.SetKeepPicture(true);
    const bool loaded = LoadSheet(PicTemp, stageBoss ? "G5.kvx" : "G6.kvx", true);
    PicBoss.Resize(b.Width, 2 * b.Height);
    PicBoss.SetKeepPicture(true);
    // The last stage's boss is one of the escort pods' pictures; its sheet is loaded all the same.
    const bool fromEnemies = stageBoss && StageOf(StageNumber).Boss.FromEnemies;
    if (loaded || fromEnemies)
        BitBlt(PicBoss, 0, 0, b.Width, 2 * b.Height, fromEnemies ? PicTeki : PicTemp, b.SheetX, b.SheetY,
               RasterOp::SrcCopy);
    PicTemp.Resize(0, 0);
    PicTemp.SetKeepPicture(false);
}

void Game::ReleaseBossSheet() {
    PicBoss.Resize(0, 0);
    PicBoss.SetKeepPicture(false);
}
