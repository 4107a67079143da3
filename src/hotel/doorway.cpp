// Through a door and back (not built yet: the scenes run no step until this lands).
#include "hotel/hotel.h"

void DoorOpenUpdate(Game& g) { (void)g; }
void GetReadyUpdate(Game& g) { (void)g; }
void SubgameOverUpdate(Game& g) { (void)g; }
void ReturnUpdate(Game& g) { (void)g; }
