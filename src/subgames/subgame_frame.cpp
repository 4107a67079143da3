// The subgame frame.
#include "subgames/subgame_frame.h"

#include "state/helpers.h"

SubgamePhase BeginSubgameUpdate(Game& g, const std::string& caption, int timerSlot) {
    g.SceneTick = g.SceneTick + 1;
    if (g.SceneTick == 999) {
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
    PlaceSprite(g, timerSlot, 10, 200, 0, 0, 1, false);
    g.Sprites[static_cast<size_t>(timerSlot)].Text = "TIME " + std::to_string(999 - g.SceneTick);
    g.Sprites[10].Col = 4 + ((g.SceneTick / 7) % 2);
    return SubgamePhase::Play;
}

void EndSubgameEarly(Game& g) { g.SceneTick = 998; }
