// The sprite slots more than one scene uses. Slots 11 to 29 belong to the
// scene on show, which names its own; slot 31 is never drawn.
#pragma once

constexpr int kHeroSlot = 1;        // the hero in the hotel
constexpr int kFirstEnemySlot = 2;  // the four enemies, 2..5, one per floor
constexpr int kEnemyCount = 4;
constexpr int kLastEnemySlot = kFirstEnemySlot + kEnemyCount - 1;
constexpr int kLivesSlot = 6;       // "[]#" and the lives left
constexpr int kScoreSlot = 7;       // "()#" and the score
constexpr int kTvHeroSlot = 10;     // the hero in front of the television
constexpr int kFirstSceneSlot = 11;  // the first of the scene's own slots
constexpr int kMessageSlot = 11;    // "READY!", "GET READY", "GAME OVER": one line mid-screen
constexpr int kTimerSlot = 20;      // the "TIME " counter of subgames and the bar
constexpr int kCaptionSlot = 30;    // a scene's caption, top right
constexpr int kFirstDrawnSlot = 1;  // the renderer draws slots 1..30
constexpr int kLastDrawnSlot = 30;
