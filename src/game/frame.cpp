// The frame step and the start-up and restart sequences.
#include "game/frame.h"

#include "assets/sheets.h"
#include "render/render.h"
#include "state/helpers.h"
#include "state/hiscore.h"

void CreateGame(Game& g, uint64_t seed, ScoreStore* hiScoreStore) {
    g.HiScoreStore = hiScoreStore;
    LoadHiScore(g);
    g.CheatMode = 0;
    g.MuseumPage = 0;
    const PaintedSheets& sheets = GetPaintedSheets();
    g.BackSheet = sheets.Back;
    g.SpriteSheet = sheets.Sprites;
    SeedRandom(g.Random, seed);
    PrepareSpriteSheet(g.SpriteSheet);
}

void RestartGame(Game& g) {
    ClearSprites(g);
    SetView(g, 2);
    SetScene(g, kSceneTitle, 0);
}

void StepFrameWith(Game& g, const Keys& keys, SceneLookup lookup) {
    g.Events.BeginFrame();
    g.KeyLeft = keys.Left;
    g.KeyRight = keys.Right;
    g.KeyUp = keys.Up;
    g.KeyDown = keys.Down;
    g.KeyFire = keys.Fire;
    if (const SceneStep input = lookup(g.Scene).Input) input(g);
    // Update steps never see a key: they work on what the input step left.
    g.KeyLeft = g.KeyRight = g.KeyUp = g.KeyDown = g.KeyFire = false;
    // Scene is read again: an input step that changed it runs the new
    // scene's update in this same frame.
    if (const SceneStep update = lookup(g.Scene).Update) update(g);
    RenderFrame(g);
    g.Events.Seal();
}

void StepFrame(Game& g, const Keys& keys) { StepFrameWith(g, keys, GameSceneSteps); }
