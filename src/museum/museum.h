// The museum (603): sixteen pages of text and pictures, two per visit.
#pragma once

#include "state/game.h"

void MuseumInput(Game& g);
void MuseumUpdate(Game& g);
// Builds and shows the page MuseumPage.
void ShowMuseumPage(Game& g);
// Puts MuseumLines 0..9 into slots 12..21.
void WriteMuseumLines(Game& g);
