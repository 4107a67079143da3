// The sixteen museum pages: their text lines and sprite tableaux, and the
// page builder that takes a page number (or -1 to only tidy up).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "state/game.h"

constexpr int kMuseumShownLines = 10;

// Text lines 0..9 of a page 0..15; lines the page leaves empty are "".
std::array<std::string, kMuseumShownLines> MuseumPageLines(int page);

// One sprite of a page's tableau.
struct MuseumTableauSprite {
    int Slot;
    int X;
    int Y;
    int Col;
    int Row;
};

// Tableau sprites of a page (only pages 9, 10 and 11 have any).
std::vector<MuseumTableauSprite> MuseumTableau(int page);

// Page 0..15: makes it the current page and shows it with the guide, the
// counters hidden. -1: hides the museum's slots and shows the counters again.
void ShowMuseumPage(Game& g, int32_t page);
