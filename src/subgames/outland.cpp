// Outland (not built yet: the scenes run no step until this lands).
#include "subgames/subgames.h"

void OutlandInput(Game& g) { (void)g; }
void OutlandUpdate(Game& g) { (void)g; }
