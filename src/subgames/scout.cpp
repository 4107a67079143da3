// Scout: a rider on a flying craft collects four landing pads in a rock
// cave; rock sends the rider back to the start, all four pads start a new
// wave.
#include "subgames/scout.h"

#include "base/sheet_layout.h"
#include "state/helpers.h"
#include "subgames/subgames.h"

namespace {

constexpr int kRider = 11;
constexpr int kFirstPad = 12;
constexpr int kLastPad = 15;
constexpr size_t kPadsWaiting = 0;  // SceneFlags[0]: pads still to collect

// The cave picture's place on the sprite sheet less the play window's
// corner, plus the probe square's shift from the rider's corner (2 right,
// 4 down).
constexpr int32_t kRockProbeDX = spritesheet::kScoutCave.X - screen::kPlayWindow.X + 2;
constexpr int32_t kRockProbeDY = spritesheet::kScoutCave.Y - screen::kPlayWindow.Y + 4;

constexpr int kPadStart[4][2] = {{25, 161}, {129, 100}, {106, 65}, {179, 61}};

// A pad's Visible: waiting to be collected (blinking) or collected.
constexpr uint8_t kPadWaiting = 1;
constexpr uint8_t kPadCollected = 2;

void SendRiderHome(Game& g) { PlaceSprite(g, kRider, {kScoutStartX, kScoutStartY, cells::scout::kRiderRight}); }

}  // namespace

void ScoutPlay(Game& g) {
    Sprite& rider = g.Sprites[kRider];
    for (int slot = kFirstPad; slot <= kLastPad; ++slot) {
        Sprite& pad = g.Sprites[static_cast<size_t>(slot)];
        if (pad.Visible == kPadWaiting) {
            // Two pads blink in one phase, the other two in the other.
            pad.Col = cells::scout::kPad.Col + ((g.SceneTick / 10) + (slot % 2)) % 2;
            if (BoxesOverlap({pad.X, pad.Y, 30, 5}, {rider.X, rider.Y, 30, 30})) {
                RaiseEvent(g, GameEvent::ScoutPad);
                SetScore(g, g.Score + 30);
                pad.Visible = kPadCollected;
                g.SceneFlags[kPadsWaiting] -= 1;
                if (g.SceneFlags[kPadsWaiting] == 0) RaiseEvent(g, GameEvent::ScoutWave);
                if (g.SceneFlags[kPadsWaiting] == 0) StartScoutWave(g);
            }
        } else {
            pad.Col = cells::scout::kPad.Col;
        }
    }

    rider.X += g.VelX;
    rider.Y += g.VelY;
    if (g.VelX > 0) rider.Col = cells::scout::kRiderRight.Col;
    else if (g.VelX < 0) rider.Col = cells::scout::kRiderLeft.Col;

    // Rock is anything that is not black under the probe's outline.
    if (!EdgesAllColour(g, rider.X + kRockProbeDX, rider.Y + kRockProbeDY, 18, 0)) {
        RaiseEvent(g, GameEvent::ScoutCrash);
        SendRiderHome(g);
    }
}

// Rider back at the start facing right, all four pads waiting again.
void StartScoutWave(Game& g) {
    SendRiderHome(g);
    for (int i = 0; i < 4; ++i)
        PlaceSprite(g, kFirstPad + i, {kPadStart[i][0], kPadStart[i][1], cells::scout::kPad, kPadWaiting});
    g.SceneFlags[kPadsWaiting] = 4;
}

void ScoutInput(Game& g) {
    if (g.KeyLeft) g.VelX = -2;
    else if (g.KeyRight) g.VelX = 2;
    else g.VelX = 0;
    if (g.KeyUp) g.VelY = -2;
    else if (g.KeyDown) g.VelY = 2;
    else g.VelY = 0;
}
