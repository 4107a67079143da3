// The subgame frame.
#include "subgames/subgame_frame.h"

#include "state/helpers.h"
#include "state/slots.h"

SubgamePhase BeginSubgameUpdate(Game& g, const std::string& caption, int timerSlot) {
    g.SceneTick = g.SceneTick + 1;
    if (g.SceneTick == kSubgameLastTick) {
        SetScene(g, kSceneSubgameOver, 0);
        return SubgamePhase::Ended;
    }
    if (g.SceneTick == 1) {
        ShowCaption(g, caption);
        return SubgamePhase::SetUp;
    }
    PlaceSprite(g, timerSlot, 10, 200, 0, 0, 1, false);
    g.Sprites[static_cast<size_t>(timerSlot)].Text = "TIME " + std::to_string(kSubgameLastTick - g.SceneTick);
    // The hero below the television changes between his two cells every 7 frames.
    g.Sprites[kTvHeroSlot].Col = 4 + ((g.SceneTick / 7) % 2);
    return SubgamePhase::Play;
}

void EndSubgameEarly(Game& g) { g.SceneTick = kSubgameLastTick - 1; }
