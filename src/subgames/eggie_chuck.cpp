// EggieChuck (not built yet: the scenes run no step until this lands).
#include "subgames/subgames.h"

void EggieChuckInput(Game& g) { (void)g; }
void EggieChuckUpdate(Game& g) { (void)g; }
