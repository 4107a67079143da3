// Pumps the session's board requests through Qt Network.
#include "app/board_link.h"

#include <algorithm>

#include "host/session/session.h"

// Drives the session's board requests: Pump performs those due and arms timer_ for the next, and
// each answer goes to the session first, then Pump runs again, then changed_ is told.
BoardLink::BoardLink(Session& session, std::function<void(const SessionUpdate&)> changed, QObject* parent)
    : QObject(parent),
      session_(session),
      changed_(std::move(changed)),
      net_([this](const BoardAnswer& a) {
          const SessionUpdate u = session_.BoardAnswered(a, NowMs());
          Pump();
          if (changed_) changed_(u);
      }) {
    clock_.start();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &BoardLink::Pump);
}

void BoardLink::Pump() {
    const int64_t now = NowMs();
    for (const BoardRequest& r : session_.TakeBoardRequests(now)) net_.Perform(r);
    const int64_t due = session_.BoardDueMs();
    if (due < 0) {
        timer_.stop();
        return;
    }
    // A request due at 5000 when now is 5200 waits 1 ms; the one-day cap keeps the value within an
    // int.
    const int64_t wait = std::clamp<int64_t>(due - now, 1, 24LL * 60 * 60 * 1000);
    // A timer that fires sooner than needed is left alone, since Pump then arms it again.
    if (!timer_.isActive() || timer_.remainingTime() > wait) timer_.start(static_cast<int>(wait));
}
