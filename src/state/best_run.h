// A best-score store that also keeps the run that set the best score (its
// replay text), so that the two always agree: the desktop's file store keeps
// "Best.replay" beside "Hiscore.dat", the browser keeps both in its storage.
#pragma once

#include <cstdint>
#include <string>

class BestRunStore {
public:
    virtual ~BestRunStore() = default;
    // The kept run's text as stored (unchecked outside input); empty when
    // there is none or it cannot be read.
    virtual std::string LoadBestRun() = 0;
    // Keeps a new best score with the run that set it. An empty run keeps
    // the score and drops any older run, which no longer agrees with it.
    virtual void SaveBestWithRun(int32_t best, const std::string& run) = 0;
};
