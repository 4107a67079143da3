// One frame of the game, and what the main window does to the game when it
// is created and when the game is restarted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/screen.h"
#include "state/game.h"

// Start-up: loads the best score from the front end's store (null: none, the
// best score starts at 0 and is kept only in memory), clears the cheat mode
// and the museum page, takes the painted sheets, seeds the generator and
// prepares the sprite sheet. The store must outlive the game.
void CreateGame(Game& g, uint64_t seed, ScoreStore* hiScoreStore = nullptr);

// The sprite sheet as the game draws from it (the colour key turned black),
// prepared once per process and shared by every game.
const Bitmap& PreparedSpriteSheet();

// The menu's Restart, and the first showing of the window: empties the sprite
// table and shows the title scene from its first frame.
void RestartGame(Game& g);

// One frame: start a fresh event list, set the key flags, run the scene's input step, clear the flags,
// run the (possibly new) scene's update step, move the television's stars,
// draw the frame into g.Screen.
// The pause belongs to the caller: a paused game is simply not stepped.
void StepFrame(Game& g, const Keys& keys);

// Draws the game's frame into out as StepFrame does: RenderFrame with the
// scene's television picture from the subgame table.
void DrawFrame(const Game& g, Bitmap& out);
inline void DrawFrame(Game& g) { DrawFrame(g, g.Screen); }

// One scene's two steps; nullptr where the scene has none.
using SceneStep = void (*)(Game&);
struct SceneStepPair {
    SceneStep Input = nullptr;
    SceneStep Update = nullptr;
};
using SceneLookup = SceneStepPair (*)(int32_t code);

// The game's scene table: the steps of a scene code ({} for unknown codes).
SceneStepPair GameSceneSteps(int32_t code);
// StepFrame with the steps taken from another table, so the order of a frame
// can be watched with steps of one's own. StepFrame uses GameSceneSteps.
void StepFrameWith(Game& g, const Keys& keys, SceneLookup lookup);

// The first of the game's numbers outside the bounds play keeps them in (its
// name, for a message), or null: the bounds of every game (state/invariants.h)
// and the scratch limits of the scene's subgame.
const char* GameOutOfBounds(const Game& g);

// True for every scene code the game has.
bool IsKnownScene(int32_t code);
// Every scene code the game has, in increasing order.
std::vector<int32_t> KnownScenes();
