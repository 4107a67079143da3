// WildWaffers (not built yet: the scenes run no step until this lands).
#include "subgames/subgames.h"

void WildWaffersInput(Game& g) { (void)g; }
void WildWaffersUpdate(Game& g) { (void)g; }
