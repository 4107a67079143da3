// Title, ready and game over (not built yet: the scenes run no step until this lands).
#include "hotel/hotel.h"

void TitleInput(Game& g) { (void)g; }
void TitleUpdate(Game& g) { (void)g; }
void ResetCorridor(Game& g) { (void)g; }
void ReadyUpdate(Game& g) { (void)g; }
void GameOverUpdate(Game& g) { (void)g; }
