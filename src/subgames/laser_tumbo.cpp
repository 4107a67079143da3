// LaserTumbo (not built yet: the scenes run no step until this lands).
#include "subgames/subgames.h"

void LaserTumboInput(Game& g) { (void)g; }
void LaserTumboUpdate(Game& g) { (void)g; }
