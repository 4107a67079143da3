// ResQ (not built yet: the scenes run no step until this lands).
#include "subgames/subgames.h"

void ResQInput(Game& g) { (void)g; }
void ResQUpdate(Game& g) { (void)g; }
