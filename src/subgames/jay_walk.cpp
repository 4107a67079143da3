// JayWalk (not built yet: the scenes run no step until this lands).
#include "subgames/subgames.h"

void JayWalkInput(Game& g) { (void)g; }
void JayWalkUpdate(Game& g) { (void)g; }
