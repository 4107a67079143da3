// The game record: every value the scenes share, the two sheets, the screen
// bitmap and the random generator. One Game is one running game; nothing in
// the core is a true global, so tests can hold several side by side.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

#include "base/bitmap.h"
#include "base/screen.h"
#include "state/events.h"
#include "state/random.h"

class ScoreStore;

// One slot of the sprite table. Visible may hold a small state as long as it
// stays non-zero while the slot is to be seen (the corridor keeps the enemy's
// walking direction there).
struct Sprite {
    uint8_t Visible = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Col = 0;
    int32_t Row = 0;
    bool InWorld = false;
    std::string Text;  // non-empty: drawn in the bitmap font instead of the cell
};

// What a game without sheets draws from: nothing.
inline const Bitmap kNoSheet;

struct StarPoint {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Grey = 0;
};

// The five key flags of one frame. Several sources (keys, pads, a touch
// pad, a script) are merged with |: a move is held when any source holds it.
struct Keys {
    bool Left = false;
    bool Right = false;
    bool Up = false;
    bool Down = false;
    bool Fire = false;

    bool Any() const { return Left || Right || Up || Down || Fire; }
    bool operator==(const Keys&) const = default;
};

constexpr Keys operator|(const Keys& a, const Keys& b) {
    return Keys{a.Left || b.Left, a.Right || b.Right, a.Up || b.Up, a.Down || b.Down, a.Fire || b.Fire};
}
inline Keys& operator|=(Keys& a, const Keys& b) { return a = a | b; }

// Keys in a save state (state_io.h): one byte of five bits.
template <class Io, class K>
    requires std::is_same_v<std::remove_const_t<K>, Keys>
void StateFields(Io& io, K& k) {
    uint8_t bits = static_cast<uint8_t>(k.Left | k.Right << 1 | k.Up << 2 | k.Down << 3 | k.Fire << 4);
    io.Below(bits, 32);
    if constexpr (Io::kReading) k = Keys{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0};
}

constexpr int kSpriteSlots = 32;
constexpr int kSceneFlagCount = 11;
constexpr int kStarCount = 21;
constexpr int kDoorColumns = 6;
constexpr int kDoorFloors = 4;
constexpr int kMuseumLineCount = 11;
constexpr int kMuseumPages = 16;  // MuseumPage runs 0..15
constexpr int kWallColumns = 20;
constexpr int kWallRows = 15;
constexpr int kWallTileColumns = 4;
constexpr int kWallTileRows = 3;

// Scene codes.
enum SceneCode : int32_t {
    kSceneCorridor = 0,
    kSceneCaught = 1,
    kSceneDoorOpening = 2,
    kSceneGetReady = 3,
    kSceneTurk = 4,
    kSceneStarDust = 5,
    kSceneReflex = 6,
    kSceneWildWaffers = 7,
    kSceneResQ = 8,
    kSceneRedBalloons = 9,
    kSceneEggieChuck = 10,
    kSceneJayWalk = 11,
    kSceneLaserTumbo = 12,
    kSceneHillsAreAlive = 13,
    kSceneOutland = 14,
    kSceneTheWall = 15,
    kSceneWipeOut = 16,
    kSceneScout = 17,
    kSceneBarIntro = 100,
    kSceneBar = 101,
    kSceneBarOver = 102,
    kSceneToilet = 103,
    kSceneBroomCupboard = 104,
    kSceneNightmare = 105,
    kSceneSubgameOver = 500,
    kSceneReturn = 501,
    kSceneLiftUp = 502,
    kSceneLiftDown = 503,
    kSceneTitle = 600,
    kSceneGameOver = 601,
    kSceneReady = 602,
    kSceneMuseum = 603,
};

// The cheat modes the poke row of the About dialog switches on. The mode is
// kept as a plain number in Game (the trace shows it), named here once.
enum Cheat : int32_t {
    kCheatNone = 0,
    kCheatDoorsStayOpen = 1,  // a used door is never marked used
    kCheatUnlimitedLives = 2,
    kCheatSpectrum = 3,       // the museum shows the rubber-key computer's pictures
    kCheatMuseum = 4,         // every door leads to the museum, whose pages turn by hand
    kCheatSameRoom = 5,       // every door holds the number poked in
};

// Door content of a museum door (the museum scene itself is 603).
constexpr int32_t kDoorMuseum = 600;
constexpr int32_t kDoorUsed = -1;

struct Game {
    // The run: from start-up to quitting, whatever games are played.
    int32_t HiScore = 0;
    int32_t CheatMode = 0;
    int32_t MuseumPage = 0;  // the museum goes on where the last visit left off
    Rng Random;

    // Where the best score is kept between runs; owned by the front end.
    // Null: the best score lives only as long as this game record.
    ScoreStore* HiScoreStore = nullptr;

    // One game: from the title's fire press to "GAME OVER!".
    int32_t Lives = 0;
    int32_t Score = 0;
    // Some of this game was played below the game's own speed (the host's
    // option): it sets no new best score. Not part of the play's record.
    bool PlayedSlow = false;
    // Doors[column][floor]; floor 0 is the top floor of the hotel.
    int32_t Doors[kDoorColumns][kDoorFloors] = {};
    int32_t DoorsLeft = 0;
    int32_t Facing = 0;  // the hero in the corridor: 0 left, 1 right
    // The corridor's view, kept while the hero is behind a door.
    int32_t SavedViewX = 0;
    int32_t SavedViewY = 0;

    // The scene on show: its code and tick, the sprite table, the view, and
    // the scratch each scene sets up for itself.
    int32_t Scene = 0;
    int32_t SceneTick = 0;
    std::array<Sprite, kSpriteSlots> Sprites{};
    int32_t ViewX = 0;
    int32_t ViewY = 0;
    int32_t VelX = 0;
    int32_t VelY = 0;
    std::array<int32_t, kSceneFlagCount> SceneFlags{};
    std::array<StarPoint, kStarCount> Stars{};
    int32_t ScrollPos = 0;
    int32_t LogoSlide = 0;
    // The text lines of the museum page being built; 0..9 are shown.
    std::array<std::string, kMuseumLineCount> MuseumLines{};
    // Tile playfield of The Wall and Wipe Out: column-major, 15 * col + row.
    std::array<uint8_t, kWallColumns * kWallRows> WallGrid{};
    // The tile drawn on each square of WallPicture, in the same order: 0 the
    // sheet's own square, else 1 + the tile's column + kWallTileColumns * its
    // row. WallPicture is made again from these (a save state keeps them).
    std::array<uint8_t, kWallColumns * kWallRows> WallTiles{};

    // Input: the keys held in this frame, for the input step only; the update
    // step always sees them cleared.
    bool KeyLeft = false;
    bool KeyRight = false;
    bool KeyUp = false;
    bool KeyDown = false;
    bool KeyFire = false;

    // Graphics: the two sheets, painted and prepared once and shared
    // read-only by every game, so a Game is cheap to copy; the playfield of
    // The Wall and Wipe Out, which the game draws its tiles into and which
    // stands in for that part of the sprite sheet; and the screen the frame
    // is drawn into.
    const Bitmap* BackSheet = &kNoSheet;    // the background sheet, as painted
    const Bitmap* SpriteSheet = &kNoSheet;  // the sprite sheet, prepared (colour key turned black)
    Bitmap WallPicture;
    Bitmap Screen{kScreenWidth, kScreenHeight};

    // What happened in the frame just stepped, for the front end.
    FrameEvents Events;
};

// The fields a save state keeps, in their order (state_io.h): everything of
// the game record but the sheets, the best-score store and the two pictures,
// which are made again from the rest (WallTiles, RenderFrame). Bounds here
// are those of the tables a number indexes; what play can make beyond that
// is checked by GameFieldOutOfRange (state/invariants.h).
template <class Io, class G>
    requires std::is_same_v<std::remove_const_t<G>, Game>
void StateFields(Io& io, G& g) {
    io(g.HiScore);
    io(g.CheatMode);
    io(g.MuseumPage);
    io(g.Random.State);
    io(g.Lives);
    io(g.Score);
    io(g.PlayedSlow);
    io.Bytes(&g.Doors[0][0], sizeof g.Doors);
    io(g.DoorsLeft);
    io(g.Facing);
    io(g.SavedViewX);
    io(g.SavedViewY);
    io(g.Scene);
    io(g.SceneTick);
    for (auto& s : g.Sprites) {
        io(s.Visible);
        io(s.X);
        io(s.Y);
        io(s.Col);
        io(s.Row);
        io(s.InWorld);
        io.Text(s.Text, 4096);
    }
    io(g.ViewX);
    io(g.ViewY);
    io(g.VelX);
    io(g.VelY);
    io.Bytes(g.SceneFlags.data(), sizeof g.SceneFlags);
    for (auto& s : g.Stars) {
        io(s.X);
        io(s.Y);
        io(s.Grey);
    }
    io(g.ScrollPos);
    io(g.LogoSlide);
    for (auto& line : g.MuseumLines) io.Text(line, 4096);
    io.Bytes(g.WallGrid.data(), g.WallGrid.size());
    for (auto& t : g.WallTiles) io.Within(t, 0, kWallTileColumns * kWallTileRows);
    io(g.KeyLeft);
    io(g.KeyRight);
    io(g.KeyUp);
    io(g.KeyDown);
    io(g.KeyFire);
    for (auto& e : g.Events.Items) io.Below(e, kGameEventCount);
    io.Within(g.Events.Count, 0, FrameEvents::kCapacity);
    io(g.Events.Dropped);
    io(g.Events.Sealed);
}

// Adds an event to this frame's list.
inline void RaiseEvent(Game& g, GameEvent e) { g.Events.Add(e); }

// A whole number drawn uniformly from 0..n-1 by the game's generator.
inline int32_t Random(Game& g, int32_t n) { return RandomBelow(g.Random, n); }
