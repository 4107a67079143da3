// The museum (603): each visit shows two cards, the page number carrying on
// from visit to visit. Fire turns a card; the second press leaves, except in
// the museum cheat, where the museum becomes a card browser fire cannot leave.
#include "museum/museum.h"

#include "museum/museum_pages.h"
#include "state/helpers.h"
#include "state/slots.h"

namespace {

constexpr int kGuideSlot = 11;
constexpr int kFirstLineSlot = 12;
constexpr int kLastMuseumSlot = 30;

// Fire state in VelY: up, pressed in this frame, held.
constexpr int kFireUp = 0;
constexpr int kFirePressed = 1;
constexpr int kFireHeld = 2;

constexpr int kPressesPerVisit = 2;

}  // namespace

void ShowMuseumPage(Game& g, int32_t page) {
    if (page != -1) g.MuseumPage = page;
    for (int slot = kGuideSlot; slot <= kLastMuseumSlot; ++slot) {
        g.Sprites[static_cast<size_t>(slot)].Visible = 0;
        g.Sprites[static_cast<size_t>(slot)].Text.clear();
    }
    for (std::string& line : g.MuseumLines) line.clear();
    const uint8_t counters = page == -1 ? 1 : 0;
    g.Sprites[kLivesSlot].Visible = counters;
    g.Sprites[kScoreSlot].Visible = counters;
    if (page < 0 || page >= kMuseumPages) return;

    PlaceSprite(g, kGuideSlot, {246, 180, {4, 4}});
    const auto lines = MuseumPageLines(page);
    for (int i = 0; i < kMuseumShownLines; ++i)
        g.MuseumLines[static_cast<size_t>(i)] = lines[static_cast<size_t>(i)];
    WriteMuseumLines(g);
    for (const MuseumTableauSprite& s : MuseumTableau(page))
        PlaceSprite(g, s.Slot, {s.X, s.Y, {s.Col, s.Row}});
}

void ShowMuseumPage(Game& g) { ShowMuseumPage(g, g.MuseumPage); }

void WriteMuseumLines(Game& g) {
    for (int i = 0; i < kMuseumShownLines; ++i) {
        const std::string& line = g.MuseumLines[static_cast<size_t>(i)];
        Sprite& slot = g.Sprites[static_cast<size_t>(kFirstLineSlot + i)];
        if (!line.empty()) {
            PlaceSprite(g, kFirstLineSlot + i, {14, 10 + 21 * i, {4, 4}});
            slot.Text = line;
        } else {
            slot.Visible = 0;
        }
    }
}

void MuseumInput(Game& g) {
    if (!g.KeyFire) g.VelY = kFireUp;
    else g.VelY = g.VelY == kFireUp ? kFirePressed : kFireHeld;
}

void MuseumUpdate(Game& g) {
    if (g.SceneTick == 0) {
        ShowMuseumPage(g, g.MuseumPage);
        g.VelX = kPressesPerVisit;
    }
    // Advances by two a frame through the even numbers and never returns to
    // 0, so the set-up above runs once per visit.
    g.SceneTick = ((g.SceneTick + 1) % 1000) + 1;
    g.Sprites[kGuideSlot].Col = ((g.SceneTick / 10) % 2) + 4;

    if (g.VelY != kFirePressed) return;
    RaiseEvent(g, GameEvent::MuseumCard);
    if (g.CheatMode != kCheatMuseum) g.VelX -= 1;
    if (g.VelX == 0) {
        g.MuseumPage = (g.MuseumPage + 1) % kMuseumPages;
        ShowMuseumPage(g, -1);
        SetView(g, 0);
        SetScene(g, kSceneReturn, 0);
    } else {
        ShowMuseumPage(g, (g.MuseumPage + 1) % kMuseumPages);
    }
}
