// HillsAreAlive (not built yet: the scenes run no step until this lands).
#include "subgames/subgames.h"

void HillsAreAliveInput(Game& g) { (void)g; }
void HillsAreAliveUpdate(Game& g) { (void)g; }
