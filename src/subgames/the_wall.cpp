// TheWall (not built yet: the scenes run no step until this lands).
#include "subgames/subgames.h"

void TheWallInput(Game& g) { (void)g; }
void TheWallUpdate(Game& g) { (void)g; }
