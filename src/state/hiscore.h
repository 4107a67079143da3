// The best-score file "Hiscore.dat": one scrambled line of decimal digits
// followed by an unscrambled check byte (the 8-bit sum of the plain digits).
#pragma once

#include <string>

#include "state/game.h"

constexpr const char* kHiScoreFileName = "Hiscore.dat";
// Added to every digit's code when writing and taken off when reading.
constexpr unsigned char kHiScoreAddend = 0x5B;

// The best score a file's bytes hold, or 0 for anything damaged.
int32_t DecodeHiScore(const std::string& bytes);
// The bytes the game writes for a best score, line break included.
std::string EncodeHiScore(int32_t value);

// Reads the file in dir; 0 when it is missing, unreadable or damaged.
int32_t ReadHiScoreFile(const std::string& dir);
// Writes the file in dir through a temporary file renamed over the old one, so
// a crash mid-write leaves the previous best score. False when it failed.
bool WriteHiScoreFile(const std::string& dir, int32_t value);

// HiScore from the file in g.ExeDir (0 when ExeDir is empty).
void LoadHiScore(Game& g);
// Writes HiScore to the file in g.ExeDir; the game goes on whatever happens.
void SaveHiScore(Game& g);
