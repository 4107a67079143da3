// The frame step and the start-up and restart sequences.
#include "game/frame.h"

#include "assets/sheets.h"
#include "render/render.h"
#include "state/helpers.h"
#include "state/hiscore.h"
#include "state/sprite_sheet_view.h"
#include "subgames/subgame_table.h"

void CreateGame(Game& g, uint64_t seed, ScoreStore* hiScoreStore) {
    g.HiScoreStore = hiScoreStore;
    LoadHiScore(g);
    g.CheatMode = kCheatNone;
    g.MuseumPage = 0;
    g.BackSheet = &GetPaintedSheets().Back;
    g.SpriteSheet = &PreparedSpriteSheet();
    ResetWallPicture(g);
    SeedRandom(g.Random, seed);
}

const Bitmap& PreparedSpriteSheet() {
    static const Bitmap prepared = [] {
        Bitmap sheet = GetPaintedSheets().Sprites;
        PrepareSpriteSheet(sheet);
        return sheet;
    }();
    return prepared;
}

void RestartGame(Game& g) {
    ClearSprites(g);
    SetView(g, 2);
    SetScene(g, kSceneTitle, 0);
}

void DrawFrame(const Game& g, Bitmap& out) { RenderFrame(g, out, TvPictureOf(g.Scene)); }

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
    // The television's stars move with the scene the update left, before the
    // picture is drawn (drawing itself never changes the game).
    MoveTvStars(g);
    DrawFrame(g, g.Screen);
    g.Events.Seal();
}

void StepFrame(Game& g, const Keys& keys) { StepFrameWith(g, keys, GameSceneSteps); }
