// Request rates per address and per token: a bucket of `burst` requests
// that fills at `perMinute`. Past it the answer is 429 with the seconds to
// wait. Kept in memory per process; the keys are addresses and token hashes.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
public:
    RateLimiter(double perMinute, double burst) : perSecond_(perMinute / 60.0), burst_(burst) {}
    // 0: let through (and counted); otherwise the whole seconds to wait.
    int Take(const std::string& key, std::chrono::steady_clock::time_point now);

private:
    struct Bucket {
        double Tokens = 0;
        std::chrono::steady_clock::time_point At;
    };
    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::chrono::steady_clock::time_point lastSweep_{};
};
