// Reflex (not built yet: the scenes run no step until this lands).
#include "subgames/subgames.h"

void ReflexInput(Game& g) { (void)g; }
void ReflexUpdate(Game& g) { (void)g; }
