// Where Scout's rider starts, which its cave picture is drawn to leave free.
#pragma once

// The rider's start, free of rock in the cave picture.
constexpr int kScoutStartX = 31;
constexpr int kScoutStartY = 67;
