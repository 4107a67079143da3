// The desktop's link between the session's board and the network: the
// requests the session has due are performed by BoardNet, each answer is
// handed back with the link's clock, and a timer wakes the link when the
// next request falls due (a retry, a verdict asked for again), whether the
// game runs or stands still.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

#include "app/board_net.h"
#include "host/events/input_event.h"

class Session;

class BoardLink : public QObject {
    Q_OBJECT
public:
    // changed: an answer came, with what it changed (the picture may show
    // something new, a ranked game may have begun).
    BoardLink(Session& session, std::function<void(const SessionUpdate&)> changed, QObject* parent = nullptr);
    // Sends what is due now and arms the timer for what falls due later.
    void Pump();
    BoardNet& net() { return net_; }
    int64_t NowMs() const { return clock_.elapsed(); }

private:
    Session& session_;
    std::function<void(const SessionUpdate&)> changed_;
    QElapsedTimer clock_;
    BoardNet net_;
    QTimer timer_;
};
