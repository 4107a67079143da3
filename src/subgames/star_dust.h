// The Star Dust names its table row shares with its rules: the planet's
// slot and the scene flag that holds its colour, by which the picture
// draws a blue planet's burst in blue.
#pragma once

#include <cstdint>

namespace star_dust {
constexpr int kPlanetSlot = 12;
constexpr int kColourFlag = 0;  // the SceneFlags entry: 0 blue, 1 red
constexpr int32_t kBlue = 0;
}  // namespace star_dust
