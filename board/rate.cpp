// Token buckets; full buckets are dropped now and then so the map stays small.
#include "rate.h"

#include <algorithm>
#include <cmath>

// The bucket is refilled only when its key is used, from the time since At. perSecond_ must be
// above 0 and burst_ at least 1.
int RateLimiter::Take(const std::string& key, std::chrono::steady_clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (now - lastSweep_ > std::chrono::seconds(60)) {
        lastSweep_ = now;
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            const double age = std::chrono::duration<double>(now - it->second.At).count();
            // A bucket that would be full by now equals a fresh one, so dropping it changes no
            // answer.
            if (it->second.Tokens + age * perSecond_ >= burst_) it = buckets_.erase(it);
            else ++it;
        }
    }
    auto [it, fresh] = buckets_.try_emplace(key);
    Bucket& b = it->second;
    if (fresh) b = {burst_, now};
    const double age = std::chrono::duration<double>(now - b.At).count();
    b.Tokens = std::min(burst_, b.Tokens + age * perSecond_);
    b.At = now;
    if (b.Tokens >= 1) {
        b.Tokens -= 1;
        return 0;
    }
    // With 0 tokens at 6 a minute (0.1 a second), the wait is 10 seconds.
    return std::max(1, static_cast<int>(std::ceil((1 - b.Tokens) / perSecond_)));
}
