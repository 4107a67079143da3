// StarDust (not built yet: the scenes run no step until this lands).
#include "subgames/subgames.h"

void StarDustInput(Game& g) { (void)g; }
void StarDustUpdate(Game& g) { (void)g; }
