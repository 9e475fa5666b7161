#pragma once
// Every enemy kind by name, and the one table that says what each kind is: whether a stage
// timeline may place it, which Param values it knows, the score of a kind that bosses and
// carriers create, and its script. The stage file reader, the enemy frame routine and the
// stage tools all read this table.
#include <array>
#include <cstdint>
#include <span>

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

struct EnemyKindInfo {
    int16_t Kind;
    const char* Name;
    bool Timeline;       // a stage timeline may place it (with start values from PlaceTimelineEnemy)
    int8_t ParamCount;   // timeline kinds: the Param values 0 .. ParamCount - 1 mean something
    int16_t ChildPoints; // kinds bosses and carriers create: the score, whatever the slot held
    EnemyScript Script;
};

namespace enemy_kinds_table {
namespace s = enemy_scripts;
namespace k = EnemyKind;
// clang-format off
inline constexpr EnemyKindInfo kRows[] = {
    //  kind                  name                timeline params child  script
    {k::StraightDiver,   "straight diver",     true,  1, 0,    s::StraightDiver},
    {k::LoopingDiver,    "looping diver",      true,  2, 0,    s::LoopingDiver},
    {k::SlowingGunship,  "slowing gunship",    true,  1, 0,    s::SlowingGunship},
    {k::Weaver,          "weaver",             true,  6, 0,    s::Weaver},       // turning direction, speed per pair
    {k::AimedCharger,    "aimed charger",      true,  1, 0,    s::AimedCharger},
    {k::Orbiter,         "orbiter",            false, 0, 1000, s::Orbiter},
    {k::Mine,            "mine",               false, 0, 100,  s::FallingDevice},
    {k::TwinGunTurret,   "twin-gun turret",    true,  1, 0,    s::TwinGunTurret},
    {k::SweepingGunship, "sweeping gunship",   true,  1, 0,    s::SweepingGunship},
    {k::Hunter,          "hunter",             true,  1, 0,    s::Hunter},
    {k::Chaser,          "chaser",             false, 0, 300,  s::Chaser},
    {k::Carrier,         "carrier",            true,  2, 0,    s::Carrier},      // 1: holds the timeline
    {k::Missile,         "missile",            false, 0, 1000, s::Missile},
    {k::CurvingDiver,    "curving diver",      true,  3, 0,    s::CurvingDiver},
    {k::RisingTurner,    "rising turner",      true,  3, 0,    s::RisingTurner},
    {k::StoppingDiver,   "stopping diver",     true,  3, 0,    s::StoppingDiver},
    {k::GunPod,          "gun pod",            true,  9, 0,    s::GunPod},       // heading by thirds, pattern within
    {k::GunPlatform,     "gun platform",       true,  2, 0,    s::GunPlatform},
    {k::Obstacle,        "obstacle",           true,  3, 0,    s::Drifter},
    {k::HeavyPlatform,   "heavy platform",     true,  2, 0,    s::HeavyPlatform},
    {k::TwinCannonShip,  "twin-cannon ship",   true,  3, 0,    s::TwinCannonShip},
    {k::TimeBombShort,   "time bomb (short)",  false, 0, 100,  s::FallingDevice},
    {k::TimeBombLong,    "time bomb (long)",   false, 0, 100,  s::FallingDevice},
    {k::EscortPodA,      "escort pod A",       false, 0, 3000, s::EscortPod},
    {k::EscortPodB,      "escort pod B",       false, 0, 3000, s::EscortPod},
    {k::EscortPodC,      "escort pod C",       false, 0, 3000, s::EscortPod},
    {k::EscortPodD,      "escort pod D",       false, 0, 3000, s::EscortPod},
    {k::ItemCarrier,     "item carrier",       true,  3, 0,    s::Drifter},      // power-up, large, small bonus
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
