// The bar (not built yet: the scenes run no step until this lands).
#include "hotel/rooms.h"

void BarIntroUpdate(Game& g) { (void)g; }
void BarInput(Game& g) { (void)g; }
void BarUpdate(Game& g) { (void)g; }
void BarOverUpdate(Game& g) { (void)g; }
