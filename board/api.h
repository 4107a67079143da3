// The board's HTTP answers as a plain function of a request: the JSON API,
// the site of the browser game and the board page. The HTTP server reads
// requests and writes these answers; the tests and fuzzers call Handle too.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <map>
#include <optional>
#include <unordered_map>

#include "db.h"
#include "rate.h"

struct HttpRequest {
    std::string Method;
    std::string Target;
    std::string Body;
    std::string Authorization;
    std::string ForwardedFor;  // X-Forwarded-For, read only from the trusted proxy
    std::string Peer;          // the connection's own address
};

struct HttpResponse {
    int Status = 200;
    std::string ContentType = "application/json";
    std::string Body;
    int RetryAfter = 0;     // seconds; 0: no Retry-After
    bool Cacheable = false;  // the site's files; every API answer is no-store
};

struct BoardSettings {
    std::string SiteDir;       // the browser game's files; empty: none served
    std::string TrustedProxy;  // the proxy whose X-Forwarded-For names the client
    double AddressPerMinute = 600, AddressBurst = 120;
    double TokenPerMinute = 120, TokenBurst = 30;
};

class BoardApi {
public:
    // wake: called when a run joins the queue, so a worker starts at once.
    BoardApi(DbPool& pool, BoardSettings settings, std::function<void()> wake);
    HttpResponse Handle(const HttpRequest& request);
    // A verdict was written here: the boards' answers kept for a moment
    // are dropped.
    void BoardsChanged() { ++boardsVersion_; }

private:
    // Board pages are asked for far more often than they change: an answer
    // is kept for a second (a verdict of another server, or an admin's
    // change, shows within that) and dropped at once after a verdict here.
    struct Kept {
        std::string Body;
        std::chrono::steady_clock::time_point Until;
        uint64_t Version = 0;
    };
    std::optional<std::string> KeptAnswer(const std::string& target);
    void Keep(const std::string& target, const std::string& body);
    std::mutex keptMutex_;
    std::unordered_map<std::string, Kept> kept_;
    std::atomic<uint64_t> boardsVersion_{0};

    HttpResponse Api(const HttpRequest& request, const std::string& path,
                     const std::map<std::string, std::string>& query, const std::string& client);
    DbPool& pool_;
    BoardSettings settings_;
    std::function<void()> wake_;
    RateLimiter perAddress_;
    RateLimiter perToken_;
};

// Milliseconds since 1970 on the wall clock, and as ISO-8601 UTC.
int64_t NowMs();
std::string IsoTime(int64_t ms);
// One line to the log (stderr), with the time.
void LogLine(const std::string& line);
