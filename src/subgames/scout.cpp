// Scout (not built yet: the scenes run no step until this lands).
#include "subgames/subgames.h"

void ScoutInput(Game& g) { (void)g; }
void ScoutUpdate(Game& g) { (void)g; }
