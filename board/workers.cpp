// The workers' loop: claim, play, write the verdict; wait for a wake-up or
// a second when the queue is empty (other servers fill it too).
#include "workers.h"

#include "api.h"
#include "host/runs/replay.h"
#include "store.h"
#include "verdict.h"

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

bool Verifier::VerifyOne(int worker) {
    const std::string claimId = instance_ + "/" + std::to_string(++claims_);
    std::optional<Claim> claim;
    const int64_t claimedAt = NowMs();
    {
        auto c = pool_.Acquire();
        claim = ClaimNextRun(*c, claimId, NowMs(), settings_.LeaseMs);
    }
    if (!claim) return false;
    LogLine("worker " + std::to_string(worker) + " verifying run " + std::to_string(claim->Run) + " (attempt " +
            std::to_string(claim->Attempts) + ")");
    RunFacts facts{claim->Replay, static_cast<uint64_t>(claim->Seed), claim->IssuedMs, claim->SubmittedMs};
    Verdict v;
    if (claim->Attempts > settings_.MostAttempts) {
        // Its verifiers kept stopping before a verdict (a run that brings a
        // server down is not played again and again).
        v.kind = Verdict::Refused;
        v.Reason = "could not be verified";
    } else {
        v = JudgeRun(facts, settings_.TimeLimit);
    }
    if (v.kind == Verdict::OutOfTime) {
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
            if (e.kind != DbError::Unavailable || NowMs() > claimedAt + settings_.LeaseMs) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
}
