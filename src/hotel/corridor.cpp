// Corridor, lift and capture (not built yet: the scenes run no step until this lands).
#include "hotel/hotel.h"

void CorridorInput(Game& g) { (void)g; }
void CorridorUpdate(Game& g) { (void)g; }
void MoveEnemies(Game& g) { (void)g; }
void LiftUpdate(Game& g, int32_t step) { (void)g; (void)step; }
void CaughtUpdate(Game& g) { (void)g; }
