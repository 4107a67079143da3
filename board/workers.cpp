// The workers' loop: claim, play, write the verdict; wait for a wake-up or
// a second when the queue is empty (other servers fill it too).
#include "workers.h"

#include <time.h>

#include "api.h"
#include "host/runs/replay.h"
#include "store.h"
#include "verdict.h"

namespace {

// The CPU time the calling thread has used, in milliseconds.
int64_t ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

Verifier::Verifier(DbPool& pool, VerifierSettings settings, std::string instance)
    : pool_(pool), settings_(settings), instance_(std::move(instance)) {}

Verifier::~Verifier() { Stop(); }

void Verifier::Start() {
    for (int i = 0; i < settings_.Workers; ++i) threads_.emplace_back([this, i] { Loop(i); });
}

void Verifier::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
}

void Verifier::Wake() {
    {
        std::lock_guard lock(mutex_);
        ++wakes_;
    }
    wake_.notify_one();
}

void Verifier::Loop(int worker) {
    for (;;) {
        uint64_t seen;
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
            seen = wakes_;
        }
        bool worked = false;
        try {
            worked = VerifyOne(worker);
        } catch (const DbError& e) {
            LogLine("worker " + std::to_string(worker) + ": database: " + e.what());
        } catch (const std::exception& e) {
            LogLine("worker " + std::to_string(worker) + ": " + e.what());
        }
        if (worked) continue;
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, std::chrono::seconds(1), [&] { return stop_ || wakes_ != seen; });
    }
}

bool Verifier::Stopping() {
    std::lock_guard lock(mutex_);
    return stop_;
}

bool Verifier::VerifyOne(int worker) {
    const std::string claimId = instance_ + "/" + std::to_string(++claims_);
    std::optional<Claim> claim;
    {
        auto c = pool_.Acquire();
        claim = ClaimNextRun(*c, claimId, NowMs(), settings_.LeaseMs);
    }
    if (!claim) return false;
    // The claim lasts LeaseMs from its last renewal; it is renewed while the
    // run is played, so a run that takes long on a busy machine stays this
    // worker's and is not played a second time elsewhere.
    int64_t renewedAt = NowMs();
    const int64_t cpuBegan = ThreadCpuMs();
    LogLine("worker " + std::to_string(worker) + " verifying run " + std::to_string(claim->Run) + " (attempt " +
            std::to_string(claim->Attempts) + ")");
    RunFacts facts{claim->Replay, static_cast<uint64_t>(claim->Seed), claim->IssuedMs, claim->SubmittedMs};
    enum class Stop { No, OutOfTime, ClaimLost, Stopping } stop = Stop::No;
    // The time limit counts this thread's own CPU time: what a run costs the
    // server, whatever else the machine is busy with.
    const auto goOn = [&] {
        if (Stopping()) {
            stop = Stop::Stopping;
            return false;
        }
        if (ThreadCpuMs() - cpuBegan > settings_.TimeLimit.count()) {
            stop = Stop::OutOfTime;
            return false;
        }
        const int64_t now = NowMs();
        if (now - renewedAt < settings_.LeaseMs / 3) return true;
        try {
            auto c = pool_.Acquire();
            if (!RenewClaim(*c, *claim, now, settings_.LeaseMs)) {
                stop = Stop::ClaimLost;
                return false;
            }
            renewedAt = now;
        } catch (const DbError& e) {
            // The store is out of reach: play on; the verdict is written
            // only if the claim is still this worker's then.
            if (e.kind != DbError::Unavailable) throw;
        }
        return true;
    };
    Verdict v;
    if (claim->Attempts > settings_.MostAttempts) {
        // Its verifiers kept stopping before a verdict (a run that brings a
        // server down is not played again and again).
        v.kind = Verdict::Refused;
        v.Reason = "could not be verified";
    } else {
        v = JudgeRun(facts, goOn);
    }
    if (stop == Stop::ClaimLost) {
        LogLine("run " + std::to_string(claim->Run) + " was taken over by another worker; its verdict is theirs");
        return true;
    }
    if (stop == Stop::Stopping) {
        // The server is stopping: the run goes back to the queue at once
        // rather than keep the stop waiting for its verdict.
        LogLine("run " + std::to_string(claim->Run) + " given back to the queue: stopping");
        auto c = pool_.Acquire();
        ReleaseRun(*c, *claim, false);
        return true;
    }
    if (v.kind == Verdict::Stopped) {
        if (claim->Attempts < settings_.MostAttempts) {
            LogLine("run " + std::to_string(claim->Run) + " not played through in time; back to the queue");
            auto c = pool_.Acquire();
            ReleaseRun(*c, *claim);
            return true;
        }
        v.kind = Verdict::Refused;
        v.Reason = "could not be played through within the time limit";
    }
    // A run whose claim was taken over (or whose verifier kept dying) is
    // refused only once: the write holds only while the claim does.
    const bool accepted = v.kind == Verdict::Accepted;
    for (;;) {
        try {
            auto c = pool_.Acquire();
            const bool written = FinishRun(*c, *claim, accepted, v.Reason, v.Score, v.Frames, kPlayVersion, NowMs());
            if (written && settings_.OnVerdict) settings_.OnVerdict();
            LogLine("run " + std::to_string(claim->Run) + (accepted ? " accepted: score " + std::to_string(v.Score)
                                                                     : " refused: " + v.Reason) +
                    (written ? "" : " (not written: the claim had run out)"));
            return true;
        } catch (const DbError& e) {
            // The store is down: try again while the claim lasts.
            if (e.kind != DbError::Unavailable || NowMs() > renewedAt + settings_.LeaseMs) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
}
