/*
 * Copies out and puts back the parts of a Game that one play frame changes, so a benchmark can run
 * the same frame many times from one state. Take reads the tables, the player, both boss records
 * and the counts, phase, timers, boss mode and step, scroll and boss points; Restore writes that
 * same set back and also turns CancelBeams off. Any Game state not listed here carries over from
 * the previous frame.
 */
#pragma once
#include <array>

#include "core/Game.h"

// Everything a frame changes that the next iteration must find as it was.
struct FrameSnapshot {
    // These array sizes have to equal the sizes of Game's tables, because Take and Restore assign
    // the whole std::array and arrays of different sizes will not assign.
    std::array<EnemyRecord, 16> enemies;
    std::array<PlayerShotRecord, 256> playerShots;
    std::array<EnemyShotRecord, 256> enemyShots;
    std::array<BeamRecord, 8> beams;
    std::array<FragmentRecord, 64> fragments;
    std::array<SceneryRecord, 16> scenery;
    std::array<ItemRecord, 8> items;
    PlayerRecord player;
    BossRecord boss, extraBoss;
    int16_t enemyCount, enemyShotCount, playerShotCount, beamCount, stagePhase, specialTimer;
    uint8_t itemCount;
    int32_t frameCounter;
    int16_t bossMode, bossStep, scrollDX, scrollDY;
    std::array<PointRecord, 4> bossPoints;

    void Take(const Game& g) {
        enemies = g.EnemyTable;
        playerShots = g.PlayerShotTable;
        enemyShots = g.EnemyShotTable;
        beams = g.BeamTable;
        fragments = g.FragmentTable;
        scenery = g.SceneryTable;
        items = g.ItemTable;
        player = g.Player;
        boss = g.Boss;
        extraBoss = g.ExtraBoss;
        enemyCount = g.EnemyCount;
        enemyShotCount = g.EnemyShotCount;
        playerShotCount = g.PlayerShotCount;
        beamCount = g.BeamCount;
        stagePhase = g.StagePhase;
        specialTimer = g.SpecialTimer;
        itemCount = g.ItemCount;
        frameCounter = g.FrameCounter;
        bossMode = g.BossMode;
        bossStep = g.BossStep;
        scrollDX = g.ScrollDX;
        scrollDY = g.ScrollDY;
        bossPoints = g.BossPoints;
    }
    void Restore(Game& g) const {
        g.EnemyTable = enemies;
        g.PlayerShotTable = playerShots;
        g.EnemyShotTable = enemyShots;
        g.BeamTable = beams;
        g.FragmentTable = fragments;
        g.SceneryTable = scenery;
        g.ItemTable = items;
        g.Player = player;
        g.Boss = boss;
        g.ExtraBoss = extraBoss;
        g.EnemyCount = enemyCount;
        g.EnemyShotCount = enemyShotCount;
        g.PlayerShotCount = playerShotCount;
        g.BeamCount = beamCount;
        g.StagePhase = stagePhase;
        g.SpecialTimer = specialTimer;
        g.ItemCount = itemCount;
        g.FrameCounter = frameCounter;
        g.BossMode = bossMode;
        g.BossStep = bossStep;
        g.ScrollDX = scrollDX;
        g.ScrollDY = scrollDY;
        g.BossPoints = bossPoints;
        // CancelBeams is not saved: it is forced off, so every restored frame starts with it
        // clear.
        g.CancelBeams = false;
    }
};
