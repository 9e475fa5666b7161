// Pools and spawners: every moving thing but the ship and the bosses lives in a fixed table. A
// spawn fills the lowest free slot or, when the pool is full, does nothing at all.
#include <cmath>

#include "core/Game.h"
#include "core/Numeric.h"
#include "enemies/ShotKinds.h"

namespace {

// Index of the first inactive record, or −1 when every record is active.
template <typename Table> int LowestFree(const Table& table) {
    for (size_t i = 0; i < table.size(); ++i)
        if (!table[i].Active) return static_cast<int>(i);
    return -1;
}

struct SceneryShape {
    int16_t SpriteX, SpriteY, Width, Height;
};
// Source rectangle and size for each scenery shape; SpawnScenery picks one by index 0 to 9.
constexpr SceneryShape kSceneryShapes[10] = {
    {0, 128, 32, 32},  {0, 192, 32, 32},  {32, 128, 32, 48}, {0, 256, 22, 12},  {0, 279, 7, 6},
    {32, 224, 18, 13}, {32, 250, 12, 10}, {50, 224, 19, 20}, {50, 264, 28, 13}, {69, 224, 18, 13},
};

} // namespace

void Game::SpawnEnemyShot(double X, double Y, double Heading, double Speed, double Kind) {
    // The counter cap is checked before the table scan, so a full count stops a spawn even if a
    // slot is free.
    if (EnemyShotCount >= 255) return;
    const int slot = LowestFree(EnemyShotTable);
    if (slot < 0) return;
    EnemyShotRecord& s = EnemyShotTable[slot];
    s.Kind = RoundToInt16(Kind);
    s.X = RoundToInt16(X);
    s.Y = RoundToInt16(Y);
    s.Speed = RoundToInt16(Speed);
    s.Heading = RoundToInt16(Heading);
    s.Age = 0;
    // A still shot is a flash: it starts out dissolving (the blast, kind 4, does not).
    s.VanishTimer = (s.Speed == 0 && s.Kind != ShotKind::Blast) ? 6 : 0;
    s.Active = true;
    EnemyShotCount += 1;
}

void Game::SpawnShotFan(double X, double Y, int Count, float Step, double Speed, double Kind, int Aimed) {
    if (Count < 1) return;
    // The fan centres on the heading to the ship when Aimed is 1, otherwise on 90.
    const long long base = Aimed == 1 ? Search_RXY(RoundToInt16(X), RoundToInt16(Y)) : 90;
    const float spread = static_cast<float>(Count - 1) * Step;
    // Half the rounded spread in whole degrees: Count 5 with Step 10 gives spread 40, half 20,
    // headings 110, 100, 90, 80, 70; Count 4 with Step 5 gives spread 15, half 7, headings 97, 92,
    // 87, 82.
    const long long half = RoundHalfEven(spread) / 2;
    for (int i = 0; i < Count; ++i) {
        const float heading = static_cast<float>(base + half) - static_cast<float>(i) * Step;
        // % 360 folds headings of 360 and more back into range.
        SpawnEnemyShot(X, Y, static_cast<double>(RoundHalfEven(heading) % 360), Speed, Kind);
    }
}

void Game::SpawnEnemy(double X, double Y, double Speed, double Kind) {
    // Refuses once EnemyCount reaches 15.
    if (EnemyCount > 14) return;
    const int slot = LowestFree(EnemyTable);
    if (slot < 0) return;
    EnemyRecord& e = EnemyTable[slot];
    e.Kind = RoundToInt16(Kind);
    e.X = RoundToInt16(X);
    e.Y = RoundToInt16(Y);
    e.Speed = RoundToInt16(Speed);
    e.Heading = 90;
    e.Width = 32;
    e.Height = 32;
    e.SpriteX = 160;
    e.SpriteY = 0;
    e.Timer = 0;
    e.DeathTimer = 0;
    e.Hits = 10;
    e.Active = true;
    e.Points = ChildEnemyPoints(e.Kind);
    EnemyCount += 1;
}

void Game::SpawnBeam(double X, double Y, double Owner, double OffsetX, double OffsetY, double Radius,
                     double ChargeTime, double Duration) {
    if (BeamCount >= 8) return;
    const int slot = LowestFree(BeamTable);
    if (slot < 0) return;
    BeamRecord& b = BeamTable[slot];
    b.X = RoundToInt16(X);
    b.Y = RoundToInt16(Y);
    b.Owner = RoundToInt16(Owner);
    b.OffsetX = RoundToInt16(OffsetX);
    b.OffsetY = RoundToInt16(OffsetY);
    b.Radius = RoundToInt16(Radius);
    b.ChargeTime = RoundToInt16(ChargeTime);
    b.Duration = RoundToInt16(Duration);
    b.Age = 0;
    b.Active = true;
    BeamCount += 1;
}

void Game::SpawnItem(int EnemySlot, int Kind) {
    if (ItemCount >= 7) return;
    // The enemy slot must be 0 to 15 because the item starts at that enemy's position.
    if (EnemySlot < 0 || EnemySlot >= 16) return;
    const int slot = LowestFree(ItemTable);
    if (slot < 0) return;
    ItemRecord& item = ItemTable[slot];
    item.Kind = Wrap16(Kind);
    item.X = EnemyTable[EnemySlot].X;
    item.Y = EnemyTable[EnemySlot].Y;
    item.DX = 0;
    // Items start falling with DY 2 and no sideways drift.
    item.DY = 2;
    item.Active = true;
    ItemCount += 1;
}

// Writes the given slot whether or not it is active; a Shape outside 0 to 9 leaves the slot's
// previous sprite and size.
void Game::SpawnScenery(int Slot, double X, double Y, double DX, double DY, int Shape) {
    if (Slot < 0 || Slot >= 16) return;
    SceneryRecord& s = SceneryTable[Slot];
    s.X = RoundToInt16(X);
    s.Y = RoundToInt16(Y);
    s.DX = RoundToInt16(DX);
    s.DY = RoundToInt16(DY);
    s.Active = true;
    if (Shape >= 0 && Shape < 10) {
        const SceneryShape& shape = kSceneryShapes[Shape];
        s.SpriteX = shape.SpriteX;
        s.SpriteY = shape.SpriteY;
        s.Width = shape.Width;
        s.Height = shape.Height;
    }
}

void Game::SpawnRandomScenery(int Mode) {
    if (BackgroundOff) return;
    // Mode 0 adds one object in the lowest free slot: X 0 to 319, Y −50 to −1 above the field, DX
    // −1 to 1, DY 2 to 5, any of the 10 shapes.
    if (Mode == 0) {
        const int slot = LowestFree(SceneryTable);
        if (slot < 0) return;
        // The five draws are taken first so each parameter gets the same draw whatever order the
        // arguments are evaluated in.
        const double r1 = Random(), r2 = Random(), r3 = Random(), r4 = Random(), r5 = Random();
        SpawnScenery(slot, static_cast<double>(Int(320 * r1)), static_cast<double>(Int(50 * r2) - 50),
                     static_cast<double>(Int(3 * r3) - 1), static_cast<double>(Int(4 * r4) + 2),
                     static_cast<int>(Int(10 * r5)));
    } else if (Mode == 1) {
        // Mode 1 fills every free slot at once: Y 1 to 50, DY 10 to 15, and only shapes 0 to 2.
        for (int slot = 0; slot < 16; ++slot) {
            if (SceneryTable[slot].Active) continue;
            const double r1 = Random(), r2 = Random(), r3 = Random(), r4 = Random(), r5 = Random();
            SpawnScenery(slot, static_cast<double>(Int(320 * r1)), static_cast<double>(50 - Int(50 * r2)),
                         static_cast<double>(Int(3 * r3) - 1), static_cast<double>(Int(6 * r4) + 10),
                         static_cast<int>(Int(3 * r5)));
        }
    }
}

void Game::Distance(double X1, double Y1, double X2, double Y2, int16_t& Result) {
    const double dx = X2 - X1, dy = Y2 - Y1;
    // Euclidean distance rounded to a whole number.
    Result = RoundToInt16(std::sqrt(dx * dx + dy * dy));
}
