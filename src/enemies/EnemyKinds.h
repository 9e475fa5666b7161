#pragma once
// Every enemy kind by name, and the one table that says what each kind is: whether a stage
// timeline may place it and where it starts, which Param values it knows, the score of a kind
// that bosses and carriers create, and its script. The stage file reader, the enemy frame routine and the
// stage tools all read this table.
#include <array>
#include <cstdint>
#include <span>

#include "core/Entities.h"

namespace EnemyKind {
enum : int16_t {
    StraightDiver = 0,
    LoopingDiver = 1,
    SlowingGunship = 2,
    Weaver = 3,
    AimedCharger = 4,
    Orbiter = 5,
    Mine = 6,
    TwinGunTurret = 7,
    SweepingGunship = 8,
    Hunter = 9,
    Chaser = 10,
    Carrier = 11,
    Missile = 12,
    CurvingDiver = 13,
    RisingTurner = 14,
    StoppingDiver = 15,
    GunPod = 16,
    GunPlatform = 17,
    Obstacle = 18,
    HeavyPlatform = 19,
    TwinCannonShip = 20,
    TimeBombShort = 21, // fuse of 15 frames
    TimeBombLong = 22,  // fuse of 30 frames
    EscortPodA = 31,
    EscortPodB = 32,
    EscortPodC = 33,
    EscortPodD = 34,
    ItemCarrier = 35,
    BossRecord = 36, // not an enemy: the timeline record that starts the boss
};
} // namespace EnemyKind

struct ScriptActions;
using EnemyScript = void (*)(ScriptActions&);

// The scripts, one per kind (EnemyScripts.cpp for the stage kinds, Minions.cpp for the rest).
namespace enemy_scripts {
void StraightDiver(ScriptActions&);
void LoopingDiver(ScriptActions&);
void SlowingGunship(ScriptActions&);
void Weaver(ScriptActions&);
void AimedCharger(ScriptActions&);
void TwinGunTurret(ScriptActions&);
void SweepingGunship(ScriptActions&);
void Hunter(ScriptActions&);
void Carrier(ScriptActions&);
void CurvingDiver(ScriptActions&);
void RisingTurner(ScriptActions&);
void StoppingDiver(ScriptActions&);
void GunPod(ScriptActions&);
void GunPlatform(ScriptActions&);
void HeavyPlatform(ScriptActions&);
void TwinCannonShip(ScriptActions&);
void Drifter(ScriptActions&); // moves on as placed: obstacles and item carriers
void Orbiter(ScriptActions&);
void FallingDevice(ScriptActions&); // mines and time bombs
void Chaser(ScriptActions&);
void Missile(ScriptActions&);
void EscortPod(ScriptActions&);
} // namespace enemy_scripts

// Where a kind the timeline places starts: the record's values, hits on EASY and on the other
// difficulties, and for the few kinds whose values follow from Param or the difficulty, a hook
// that works them out after the row's values are in.
struct TimelineStart {
    int16_t Heading = 0, Speed = 0, Width = 0, Height = 0, SpriteX = 0, SpriteY = 0, Timer = 0;
    int16_t EasyHits = 0, Hits = 0, Points = 0;
    void (*Adjust)(EnemyRecord& e, int difficulty) = nullptr;
};

struct EnemyKindInfo {
    int16_t Kind;
    const char* Name;
    bool Timeline;       // a stage timeline may place it, with Start
    int8_t ParamCount;   // timeline kinds: the Param values 0 .. ParamCount - 1 mean something
    int16_t ChildPoints; // kinds bosses and carriers create: the score, whatever the slot held
    EnemyScript Script;
    TimelineStart Start{};
};

namespace enemy_kinds_table {
namespace s = enemy_scripts;
namespace k = EnemyKind;
// The start values that follow from Param (the record's Variant) or the difficulty.
constexpr void WeaverPace(EnemyRecord& e, int) { // speed per pair, turning direction by odd and even
    e.Speed = static_cast<int16_t>(4 + e.Variant / 2);
    e.Timer = static_cast<int16_t>(1 + 2 * (e.Variant % 2));
}
constexpr void CarrierHits(EnemyRecord& e, int difficulty) {
    e.Hits = static_cast<int16_t>(80 + 20 * difficulty);
}
constexpr void GunPodHeading(EnemyRecord& e, int) { // left, down, right for pattern groups 0, 1, 2
    e.Heading = static_cast<int16_t>(180 - 90 * (e.Variant / 3));
}
constexpr void ObstacleHeading(EnemyRecord& e, int) {
    e.Heading = static_cast<int16_t>(180 - 90 * e.Variant);
}
constexpr void HeavyPlatformLook(EnemyRecord& e, int) {
    e.SpriteX = static_cast<int16_t>(464 - 80 * e.Variant);
}
// clang-format off
inline constexpr EnemyKindInfo kRows[] = {
    //  kind                  name                timeline params child  script
    //      start: heading speed width height spriteX spriteY timer, hits on EASY and otherwise, points, hook
    {k::StraightDiver,   "straight diver",     true,  1, 0,    s::StraightDiver,
        {90,  8,  32, 32,   0,   0, 0,  1,  2,   50}},
    {k::LoopingDiver,    "looping diver",      true,  2, 0,    s::LoopingDiver,
        {90, 12,  32, 32,  32,   0, 0,  1,  2,   50}},
    // Left without points by the rules; given the value of its look-alike, the curving diver.
    {k::SlowingGunship,  "slowing gunship",    true,  1, 0,    s::SlowingGunship,
        {90,  6,  32, 32, 448,  64, 0,  2,  4,  100}},
    {k::Weaver,          "weaver",             true,  6, 0,    s::Weaver,
        {90,  0,  32, 32,  64,   0, 0,  1,  2,  100, WeaverPace}},
    {k::AimedCharger,    "aimed charger",      true,  1, 0,    s::AimedCharger,
        {90,  8,  32, 32,   0,   0, 0,  1,  2,   50}},
    {k::Orbiter,         "orbiter",            false, 0, 1000, s::Orbiter},
    {k::Mine,            "mine",               false, 0, 100,  s::FallingDevice},
    {k::TwinGunTurret,   "twin-gun turret",    true,  1, 0,    s::TwinGunTurret,
        {90,  4,  64, 64, 192,   0, 0, 30, 40,  500}},
    {k::SweepingGunship, "sweeping gunship",   true,  1, 0,    s::SweepingGunship,
        {90,  3,  64, 64, 256,   0, 0, 20, 30,  500}},
    {k::Hunter,          "hunter",             true,  1, 0,    s::Hunter,
        { 0,  4,  64, 32,  96,  64, 0, 10, 15,  200}},
    {k::Chaser,          "chaser",             false, 0, 300,  s::Chaser},
    {k::Carrier,         "carrier",            true,  2, 0,    s::Carrier,        // 1: holds the timeline
        {90,  4, 128, 64, 320,   0, 0,  0,  0, 5000, CarrierHits}},
    {k::Missile,         "missile",            false, 0, 1000, s::Missile},
    {k::CurvingDiver,    "curving diver",      true,  3, 0,    s::CurvingDiver,
        {90,  6,  32, 32, 448,  64, 0,  1,  3,  100}},
    {k::RisingTurner,    "rising turner",      true,  3, 0,    s::RisingTurner,
        {270, 4,  32, 32, 480,   0, 0,  2,  2,  200}},
    {k::StoppingDiver,   "stopping diver",     true,  3, 0,    s::StoppingDiver,
        {90,  5,  32, 32, 448,   0, 0,  2,  3,  100}},
    {k::GunPod,          "gun pod",            true,  9, 0,    s::GunPod,         // heading by thirds, pattern within
        { 0,  2,  32, 32, 480,  64, 0,  5, 10,  250, GunPodHeading}},
    {k::GunPlatform,     "gun platform",       true,  2, 0,    s::GunPlatform,
        {90,  3,  64, 32, 192, 128, 0, 10, 10,  500}},
    {k::Obstacle,        "obstacle",           true,  3, 0,    s::Drifter,
        { 0,  2, 128, 64, 256, 128, 0, 4096, 4096, 0, ObstacleHeading}},
    {k::HeavyPlatform,   "heavy platform",     true,  2, 0,    s::HeavyPlatform,
        {90,  2,  96, 96,   0, 128, 0, 48, 64, 1500, HeavyPlatformLook}},
    {k::TwinCannonShip,  "twin-cannon ship",   true,  3, 0,    s::TwinCannonShip,
        {90,  2,  96, 80,  96, 128, 0, 48, 64, 2000}},
    {k::TimeBombShort,   "time bomb (short)",  false, 0, 100,  s::FallingDevice},
    {k::TimeBombLong,    "time bomb (long)",   false, 0, 100,  s::FallingDevice},
    {k::EscortPodA,      "escort pod A",       false, 0, 3000, s::EscortPod},
    {k::EscortPodB,      "escort pod B",       false, 0, 3000, s::EscortPod},
    {k::EscortPodC,      "escort pod C",       false, 0, 3000, s::EscortPod},
    {k::EscortPodD,      "escort pod D",       false, 0, 3000, s::EscortPod},
    {k::ItemCarrier,     "item carrier",       true,  3, 0,    s::Drifter,        // power-up, large, small bonus
        {90,  2,  48, 64, 512,   0, 0,  2,  2,  100}},
};
// clang-format on

// Bit k set: kind k may be placed by a timeline. Worked out at compile time, so the stage file
// reader can ask without linking the scripts.
inline constexpr uint64_t kTimelineMask = [] {
    uint64_t mask = 0;
    for (const EnemyKindInfo& row : kRows)
        if (row.Timeline) mask |= uint64_t{1} << row.Kind;
    return mask;
}();
} // namespace enemy_kinds_table

// The row of a kind; nullptr for a kind number without one (it runs only the common steps).
const EnemyKindInfo* FindEnemyKind(int kind);
std::span<const EnemyKindInfo> EnemyKinds();

// Kinds a stage timeline may place, and the boss record.
constexpr bool IsTimelineKind(int kind) {
    if (kind == EnemyKind::BossRecord) return true;
    return kind >= 0 && kind < 64 && ((enemy_kinds_table::kTimelineMask >> kind) & 1) != 0;
}
