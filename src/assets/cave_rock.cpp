// The rock of the cave pictures (Res Q's flooded cave, Scout's cave): a
// heap of rounded boulders in orange and brown, cracked apart by dark
// seams, with a lit rim where free space lies above and a dark one where it
// lies below or beside. Both caves share it, so they look of one piece.
#include "assets/cave_rock.h"

#include <cstdint>

#include "assets/palette.h"

namespace {

uint32_t Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// The rock is a heap of boulders: every pixel belongs to the nearest of a
// jittered grid of centres; the seams between boulders are dark cracks.
struct Boulders {
    static constexpr int kCell = 15;
    int nearest = 0;
    int gap = 0;  // second-nearest minus nearest distance, squared units
};

Boulders NearestBoulder(int x, int y) {
    int best = 1 << 30, second = 1 << 30, bestId = 0;
    const int gx = x / Boulders::kCell, gy = y / Boulders::kCell;
    for (int j = gy - 1; j <= gy + 1; ++j) {
        for (int i = gx - 1; i <= gx + 1; ++i) {
            const uint32_t h = Hash(i + 50, j + 50);
            const int cx = i * Boulders::kCell + static_cast<int>(h % Boulders::kCell);
            const int cy = j * Boulders::kCell + static_cast<int>((h >> 8) % Boulders::kCell);
            const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d < best) {
                second = best;
                best = d;
                bestId = (j + 50) * 1000 + (i + 50);
            } else if (d < second) {
                second = d;
            }
        }
    }
    return {bestId, second - best};
}

}  // namespace

Colour CaveRockColour(int x, int y, const std::function<bool(int, int)>& isOpen) {
    // The rim facing the water: lit where the water lies above (floors),
    // dark where it lies below (ceilings) or beside.
    if (isOpen(x, y - 1) || isOpen(x, y - 2)) return isOpen(x, y - 1) ? pal::Tan : pal::Orange;
    if (isOpen(x, y + 1)) return pal::DarkBrown;
    if (isOpen(x - 1, y) || isOpen(x + 1, y)) return pal::Brown;
    if (isOpen(x, y + 2) || isOpen(x, y + 3)) return ((x + y) & 1) ? pal::Brown : pal::DarkBrown;

    const Boulders b = NearestBoulder(x, y);
    if (b.gap < 22) return pal::DarkBrown;
    const uint32_t h = Hash(b.nearest, 7);
    Colour base = pal::Orange;
    Colour light = pal::Tan;
    Colour dark = pal::Brown;
    if (h % 5 == 0) {
        base = pal::Brown;
        light = pal::Orange;
        dark = pal::DarkBrown;
    } else if (h % 5 == 1) {
        base = pal::Tan;
        light = pal::Skin;
        dark = pal::Orange;
    }
    // Light from the top left of each boulder, shade at its lower right,
    // in flat bands like every other surface of the game.
    const Boulders left = NearestBoulder(x - 3, y - 3);
    const Boulders right = NearestBoulder(x + 3, y + 3);
    if (left.nearest != b.nearest) return light;
    if (right.nearest != b.nearest) return dark;
    return base;
}
