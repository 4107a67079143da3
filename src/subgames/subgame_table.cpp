// The subgame table and the update step all subgames share.
#include "subgames/subgame_table.h"

#include <array>

#include "state/slots.h"
#include "subgames/star_dust.h"
#include "subgames/subgame_frame.h"
#include "subgames/subgames.h"

namespace {

using enum TvPicture;
using namespace spritesheet;

// Slot 20 holds an invader in Laser Tumbo, so its counter uses slot 11.
constexpr int kLaserTumboTimerSlot = 11;

// Each scene code must appear once, since FindSubgame stops at the first match. A row that leaves
// out the last field gets no check from ScratchOutOfLimits. Scout's set-up is StartScoutWave,
// because its first wave begins just like the later ones.
constexpr SubgameRow kRows[] = {
    // scene, caption, input, set-up, play, timer slot, picture, its place, twinkling stars, recolour,
    // the limits of its scratch numbers
    {kSceneTurk, "THE TURK", TurkInput, TurkSetUp, TurkPlay, kTimerSlot, {Room, {}, false}},
    // A blue planet bursts in blue: its two burst cells drawn from the blue burst's.
    {kSceneStarDust, "STAR\xB0" "DUST", StarDustInput, StarDustSetUp, StarDustPlay, kTimerSlot,
     {FallingStars, {}, false,
      {.Slot = star_dust::kPlanetSlot, .Flag = star_dust::kColourFlag, .When = star_dust::kBlue,
       .From = cells::star_dust::kBurst, .Frames = 2, .To = cells::star_dust::kBlueBurst}}},
    {kSceneReflex, "THE REFLEX", ReflexInput, ReflexSetUp, ReflexPlay, kTimerSlot, {FallingStars, {},
     false}},
    {kSceneWildWaffers, "WILD WAFFERS", WildWaffersInput, WildWaffersSetUp, WildWaffersPlay, kTimerSlot, {Grid, {}, false}},
    {kSceneResQ, "RES Q", ResQInput, ResQSetUp, ResQPlay, kTimerSlot, {Still, kResQCave, false}},
    {kSceneRedBalloons, "99 RED BALLOONS", RedBalloonsInput, RedBalloonsSetUp, RedBalloonsPlay,
     kTimerSlot, {Still, kNightPicture, true}, RedBalloonsScratch},
    {kSceneEggieChuck, "EGGIE CHUCK", EggieChuckInput, EggieChuckSetUp, EggieChuckPlay, kTimerSlot, {Still, kGirderPicture, false}},
    {kSceneJayWalk, "JAY WALK", JayWalkInput, JayWalkSetUp, JayWalkPlay, kTimerSlot, {Still, kRoadPicture,
     false}, JayWalkScratch},
    {kSceneLaserTumbo, "LASER TUMBO", LaserTumboInput, LaserTumboSetUp, LaserTumboPlay, kLaserTumboTimerSlot, {Room, {}, false}},
    {kSceneHillsAreAlive, "HILLS ARE ALIVE", HillsAreAliveInput, HillsAreAliveSetUp, HillsAreAlivePlay,
     kTimerSlot, {Scrolling, kHillsStrip, true}},
    {kSceneOutland, "OUTLAND", OutlandInput, OutlandSetUp, OutlandPlay, kTimerSlot, {Scrolling, kHillsStrip,
     true}},
    {kSceneTheWall, "THE WALL", TheWallInput, TheWallSetUp, TheWallPlay, kTimerSlot, {Still, kWallPlayfield,
     false}},
    {kSceneWipeOut, "WIPE OUT", WipeOutInput, WipeOutSetUp, WipeOutPlay, kTimerSlot, {Still, kWallPlayfield,
     false}},
    {kSceneScout, "SCOUT", ScoutInput, StartScoutWave, ScoutPlay, kTimerSlot, {Still, kScoutCave, false}},
};

// Built from kRows at compile time, so its length and order follow the table and a new row needs
// no second entry here.
constexpr auto kScenes = [] {
    std::array<int32_t, std::size(kRows)> scenes{};
    for (size_t i = 0; i < scenes.size(); ++i) scenes[i] = kRows[i].Scene;
    return scenes;
}();

}  // namespace

std::span<const SubgameRow> Subgames() { return kRows; }

std::span<const int32_t> SubgameScenes() { return kScenes; }

// A linear search; the pointer it returns leads into the constant table, so it stays valid after
// the scene changes.
const SubgameRow* FindSubgame(int32_t scene) {
    for (const SubgameRow& row : kRows) {
        if (row.Scene == scene) return &row;
    }
    return nullptr;
}

bool IsSubgameScene(int32_t scene) { return FindSubgame(scene) != nullptr; }

// Reports the first limit broken, in the order the row lists them. In 99 Red Balloons flag 2 must
// be 0 or 1, because Walk adds it to slot 16 to find the waiting girl; a 2 would pick slot 18, so
// "the waiting girl" is returned.
const char* ScratchOutOfLimits(const Game& g) {
    const SubgameRow* row = FindSubgame(g.Scene);
    // Before the scene's first update they still hold what the scene before left there.
    if (!row || !row->Scratch || g.SceneTick <= 0) return nullptr;
    for (const ScratchLimit& limit : row->Scratch()) {
        // The index is tested before the read, so a limit naming a flag past the end is reported
        // instead of reading outside the array.
        if (limit.Flag >= g.SceneFlags.size()) return limit.What;
        const int32_t v = g.SceneFlags[limit.Flag];
        if (v < limit.Least || v > limit.Most) return limit.What;
    }
    return nullptr;
}

const TvPictureSpec* TvPictureOf(int32_t scene) {
    const SubgameRow* row = FindSubgame(scene);
    return row ? &row->Tv : nullptr;
}

void MoveTvStars(Game& g) {
    const SubgameRow* row = FindSubgame(g.Scene);
    if (!row) return;
    if (row->Tv.Picture == TvPicture::FallingStars) {
        // Tested before adding, so no value can overflow.
        constexpr SheetRect window = screen::kPlayWindow;
        for (StarPoint& star : g.Stars) {
            // A star exactly 4 above the bottom still moves and lands on it; one at 3 above goes
            // back to the top in a new column.
            if (star.Y > window.Bottom() - 4) {
                star.Y = window.Y;
                star.X = window.X + Random(g, window.W);
            } else {
                star.Y += 4;
            }
        }
    }
    if (row->Tv.TwinklingStars) {
        // Any grey but 0 turns to 0, and 0 turns to 200, so stars that ScatterStars lit together
        // blink in step.
        for (StarPoint& star : g.Stars) star.Grey = star.Grey == 0 ? 200 : 0;
    }
}

void SubgameUpdate(Game& g) {
    const SubgameRow* row = FindSubgame(g.Scene);
    if (!row) return;
    // The row is looked up before this call, which may change the scene on the last update;
    // neither of the row's steps runs then. SetUp has update 1 to itself, so Play first runs on
    // update 2 with the objects already placed.
    switch (BeginSubgameUpdate(g, row->Caption, row->TimerSlot)) {
        case SubgamePhase::Ended: break;
        case SubgamePhase::SetUp: row->SetUp(g); break;
        case SubgamePhase::Play: row->Play(g); break;
    }
}
