// The museum (not built yet: the scenes run no step until this lands).
#include "museum/museum.h"

void MuseumInput(Game& g) { (void)g; }
void MuseumUpdate(Game& g) { (void)g; }
void ShowMuseumPage(Game& g) { (void)g; }
void WriteMuseumLines(Game& g) { (void)g; }
