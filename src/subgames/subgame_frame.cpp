// The subgame frame.
#include "subgames/subgame_frame.h"

#include "state/helpers.h"
#include "state/slots.h"

// Counts a subgame's updates in SceneTick and returns the phase that tells the caller which of its
// own steps may run. The tick rises before it is tested, so a count starting at 0 gives set-up at
// 1, play from 2 to 998 and the end at 999. The other functions end that count early, hold objects
// inside the play window and scatter the stars.
SubgamePhase BeginSubgameUpdate(Game& g, const std::string& caption, int timerSlot) {
    g.SceneTick = g.SceneTick + 1;
    if (g.SceneTick == kSubgameLastTick) {
        RaiseEvent(g, GameEvent::TimeUp);
        SetScene(g, kSceneSubgameOver, 0);
        return SubgamePhase::Ended;
    }
    // The last five seconds of the counter tick away aloud.
    if (g.SceneTick >= 849 && (999 - g.SceneTick) % 30 == 0) RaiseEvent(g, GameEvent::TimerLastSeconds);
    if (g.SceneTick == 1) {
        RaiseEvent(g, GameEvent::SubgameSetUp);
        ShowCaption(g, caption);
        return SubgamePhase::SetUp;
    }
    PlaceSprite(g, timerSlot, {10, 200});
    g.Sprites[static_cast<size_t>(timerSlot)].Text = "TIME " + std::to_string(kSubgameLastTick - g.SceneTick);
    // The hero below the television changes between his two cells every 7 frames.
    g.Sprites[kTvHeroSlot].Col = cells::kHeroWatching.Col + (g.SceneTick / 7) % 2;
    return SubgamePhase::Play;
}

// Leaves the tick at 998, so the next BeginSubgameUpdate raises it to 999 and takes the usual end.
void EndSubgameEarly(Game& g) { g.SceneTick = kSubgameLastTick - 1; }

void ClampToPlayWindow(int32_t& x, int32_t& y, int32_t w, int32_t h) {
    constexpr SheetRect window = screen::kPlayWindow;
    ClampToArea(window.X, window.Y, window.Right(), window.Bottom(), x, y, w, h);
}

void ScatterStars(Game& g, const SheetRect& area) {
    for (StarPoint& star : g.Stars) {
        star.X = area.X + Random(g, area.W);
        star.Y = area.Y + Random(g, area.H);
        star.Grey = 200;
    }
}
