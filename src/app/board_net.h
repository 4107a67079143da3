// The desktop's network for the online board: each request the session
// asks for is performed with Qt Network and its answer handed back. HTTPS
// checks the board's certificate against the system's; redirects are never
// followed (a redirect is no answer: the token must not travel to another
// address); every request has a time limit; an answer's body is cut off at
// kMostAnswerBytes. The token goes into the Authorization header only.
#pragma once

#include <QObject>

#include <functional>
#include <map>

#include "host/board/board_api.h"

class QNetworkAccessManager;
class QNetworkReply;

// The time limit of one request, from its start to its last byte.
constexpr int kBoardRequestMs = 15000;

class BoardNet : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const BoardAnswer&)>;
    // done is called once per request, on this thread, after Perform returned.
    explicit BoardNet(Done done, QObject* parent = nullptr);
    ~BoardNet() override;

    void Perform(const BoardRequest& request);
    // Requests still waiting for their answer.
    int InFlight() const { return static_cast<int>(replies_.size()); }
    // Drops every request under way; none of them is answered.
    void AbortAll();
    void SetTimeoutMs(int ms) { timeoutMs_ = ms; }

private:
    void Finished(QNetworkReply* reply);

    Done done_;
    QNetworkAccessManager* net_;
    std::map<QNetworkReply*, uint64_t> replies_;
    int timeoutMs_ = kBoardRequestMs;
};
