// The best-score bytes and the game's two calls on its store. The decoder
// takes every byte before the final line break as the line, so a check byte
// that happens to be 10, 13 or 26 reads back; files from older writers load
// the same.
#include "state/hiscore.h"

int32_t DecodeHiScore(const std::string& bytes) {
    std::string line = bytes;
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) line.resize(line.size() - 2);
    // A score of at most ten digits plus the check byte.
    if (line.size() < 2 || line.size() > 11) return 0;
    const size_t n = line.size() - 1;
    unsigned sum = 0;
    long long value = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char plain =
            static_cast<unsigned char>(static_cast<unsigned char>(line[i]) - kHiScoreAddend);
        if (plain < '0' || plain > '9') return 0;
        sum += plain;
        value = value * 10 + (plain - '0');
    }
    if ((sum & 255u) != static_cast<unsigned char>(line[n])) return 0;
    if (value > INT32_MAX) return 0;
    return static_cast<int32_t>(value);
}

std::string EncodeHiScore(int32_t value) {
    std::string s = std::to_string(value);
    unsigned sum = 0;
    for (char& c : s) {
        sum += static_cast<unsigned char>(c);
        c = static_cast<char>(static_cast<unsigned char>(c) + kHiScoreAddend);
    }
    s.push_back(static_cast<char>(sum & 255u));
    s += "\r\n";
    return s;
}

void LoadHiScore(Game& g) { g.HiScore = g.HiScoreStore ? g.HiScoreStore->Load() : 0; }

void SaveHiScore(Game& g) {
    if (g.HiScoreStore) g.HiScoreStore->Save(g.HiScore);
}
