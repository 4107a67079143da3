// The side rooms (not built yet: the scenes run no step until this lands).
#include "hotel/rooms.h"

void SideRoomUpdate(Game& g) { (void)g; }
void NightmareUpdate(Game& g) { (void)g; }
