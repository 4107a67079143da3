// The best score between runs: the bytes of "Hiscore.dat" (one scrambled line
// of decimal digits followed by an unscrambled check byte, the 8-bit sum of
// the plain digits), and the store a front end hands the game to keep it in.
#pragma once

#include <cstdint>
#include <string>

#include "state/game.h"

constexpr const char* kHiScoreFileName = "Hiscore.dat";
// Added to every digit's code when writing and taken off when reading.
constexpr unsigned char kHiScoreAddend = 0x5B;

// The best score a file's bytes hold, or 0 for anything damaged.
int32_t DecodeHiScore(const std::string& bytes);
// The bytes the game writes for a best score, line break included.
std::string EncodeHiScore(int32_t value);

// Where the best score lives between runs. The front end owns it and gives
// the game a pointer at start-up: a file on the desktop, the browser's
// storage in a browser, memory in tests. The game calls Load once at
// start-up and Save at the end of a game that set a new best score; neither
// may fail loudly, and the game plays on with the score in memory whatever
// happens to the copy kept here.
class ScoreStore {
public:
    virtual ~ScoreStore() = default;
    // The kept best score; 0 when there is none or it cannot be had.
    virtual int32_t Load() = 0;
    // Keeps a new best score.
    virtual void Save(int32_t best) = 0;
};

// A store that forgets everything at the end of the run.
class MemoryScoreStore : public ScoreStore {
public:
    explicit MemoryScoreStore(int32_t best = 0) : Best(best) {}
    int32_t Load() override { return Best; }
    void Save(int32_t best) override {
        Best = best;
        ++Saves;
    }

    int32_t Best;
    int Saves = 0;
};

// HiScore from g.HiScoreStore (0 without a store).
void LoadHiScore(Game& g);
// Hands HiScore to g.HiScoreStore, if there is one.
void SaveHiScore(Game& g);
