// The verification pool: a fixed number of threads beside the web threads,
// each taking the oldest pending run from the queue in the database,
// playing it through and writing its verdict. A claim lasts leaseMs and is
// renewed while its run is played; a run whose claimer died is taken up
// again once the claim runs out.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "db.h"

struct VerifierSettings {
    int Workers = 2;
    std::chrono::milliseconds TimeLimit{20000};  // the worker's CPU time per run, per attempt
    int64_t LeaseMs = 60000;                     // renewed every third of it while a run is played
    int MostAttempts = 3;                        // then the run is refused
    std::function<void()> OnVerdict;             // after each verdict written
};

class Verifier {
public:
    Verifier(DbPool& pool, VerifierSettings settings, std::string instance);
    ~Verifier();
    void Start();
    void Stop();
    // A run joined the queue.
    void Wake();

private:
    void Loop(int worker);
    bool VerifyOne(int worker);
    bool Stopping();
    DbPool& pool_;
    VerifierSettings settings_;
    std::string instance_;
    std::atomic<uint64_t> claims_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    uint64_t wakes_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};
