// The demo shipped with the game: a short run recorded with dorb-sim
// (`dorb-sim --keys tests/golden/keys/hotel_game.keys --frames 1300 --record`),
// played on the idle title when no best run is kept.
#include "host/runs/session_runs.h"

const std::string& ShippedDemo() {
    static const std::string text =
#include "host/runs/demo_run.inc"
        ;
    return text;
}
