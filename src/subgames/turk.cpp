// Turk (not built yet: the scenes run no step until this lands).
#include "subgames/subgames.h"

void TurkInput(Game& g) { (void)g; }
void TurkUpdate(Game& g) { (void)g; }
