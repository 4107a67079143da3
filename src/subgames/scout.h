// The numbers Scout's cave picture is drawn to.
#pragma once

// The rider's start, free of rock in the cave picture.
constexpr int kScoutStartX = 31;
constexpr int kScoutStartY = 67;
// The cave picture's top-left corner in the sprite sheet.
constexpr int kScoutCaveX = 870;
constexpr int kScoutCaveY = 80;
