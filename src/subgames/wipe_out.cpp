// WipeOut (not built yet: the scenes run no step until this lands).
#include "subgames/subgames.h"

void WipeOutInput(Game& g) { (void)g; }
void WipeOutUpdate(Game& g) { (void)g; }
