// RedBalloons (not built yet: the scenes run no step until this lands).
#include "subgames/subgames.h"

void RedBalloonsInput(Game& g) { (void)g; }
void RedBalloonsUpdate(Game& g) { (void)g; }
