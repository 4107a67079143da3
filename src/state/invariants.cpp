// The game's invariants (invariants.h).
#include "state/invariants.h"

#include "state/cheats.h"

namespace {

// Both ends count as inside, and comparing without subtracting means no value of v can overflow
// the test.
bool Within(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool Coordinate(int32_t v) { return Within(v, -kMostCoordinate, kMostCoordinate); }

}  // namespace

// Stops at the first field that fails, so later ones go unreported until it holds; the names are
// string literals, which the caller must not free.
const char* GameFieldOutOfRange(const Game& g) {
    if (!Within(g.HiScore, 0, kMostScore)) return "HiScore";
    if (!Within(g.Score, 0, kMostScore)) return "Score";
    if (!Within(g.CheatMode, kCheatNone, kCheatSameRoom)) return "CheatMode";
    // Pages count from 0, so a value equal to kMuseumPages already fails.
    if (!Within(g.MuseumPage, 0, kMuseumPages - 1)) return "MuseumPage";
    if (!Within(g.Lives, 0, kMostLives)) return "Lives";
    if (!Within(g.DoorsLeft, 0, kDoorColumns * kDoorFloors)) return "DoorsLeft";
    if (!Within(g.Facing, 0, 1)) return "Facing";
    if (!Within(g.SceneTick, -kMostSceneTick, kMostSceneTick)) return "SceneTick";
    for (int32_t v : {g.SavedViewX, g.SavedViewY, g.ViewX, g.ViewY, g.VelX, g.VelY, g.ScrollPos, g.LogoSlide})
        if (!Coordinate(v)) return "a view, speed or scroll";
    for (const Sprite& s : g.Sprites) {
        for (int32_t v : {s.X, s.Y, s.Col, s.Row})
            if (!Coordinate(v)) return "a sprite's place or cell";
    }
    for (const StarPoint& s : g.Stars) {
        if (!Coordinate(s.X) || !Coordinate(s.Y)) return "a star's place";
        if (!Within(s.Grey, 0, 255)) return "a star's grey";
    }
    // Negative scratch numbers pass too: -1048576 and 1048576 hold, 1048577 fails.
    for (int32_t f : g.SceneFlags)
        if (!Coordinate(f)) return "SceneFlags";
    // Unlike the scratch numbers above, this one fails as soon as it is negative.
    if (!Within(g.Events.Dropped, 0, kMostCoordinate)) return "Events.Dropped";
    return nullptr;
}
