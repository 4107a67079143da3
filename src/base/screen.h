// The screen the game draws on: its size in pixels and how often a new
// picture comes. Every layer above reads these two facts here.
#pragma once

constexpr int kScreenWidth = 290;
constexpr int kScreenHeight = 230;

// The game's frame period: one frame every 33 ms, whatever front end paces it.
constexpr int kFramePeriodMs = 33;
