// Qt Network under the board's requests.
#include "app/board_net.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

// Turns each board request into an HTTP GET or POST and hands back a BoardAnswer through done_,
// holding either a status and body or a failure text. replies_ ties each reply under way to its
// request's id: Perform enters it, Finished takes it out, and AbortAll empties the map without
// answering. Answers come from the event loop, so done_ may call Perform again.
BoardNet::BoardNet(Done done, QObject* parent)
    : QObject(parent), done_(std::move(done)), net_(new QNetworkAccessManager(this)) {
    net_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // No cookies, no cache: every answer is the board's own, now.
    net_->setCookieJar(nullptr);
}

BoardNet::~BoardNet() { AbortAll(); }

void BoardNet::AbortAll() {
    // The map is emptied before any reply is aborted, and each reply is disconnected first,
    // because abort emits finished and would otherwise lead to done_.
    auto replies = std::move(replies_);
    replies_.clear();
    for (auto& [reply, id] : replies) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void BoardNet::Perform(const BoardRequest& r) {
    const QUrl url(QString::fromStdString(r.Url), QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != "https" && scheme != "http")) {
        BoardAnswer a;
        a.Id = r.Id;
        a.Failure = "not an address of a board";
        // Answered after Perform returns, as every other answer.
        QTimer::singleShot(0, this, [this, a] { done_(a); });
        return;
    }
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    req.setTransferTimeout(timeoutMs_);
    req.setRawHeader("Accept", "application/json");
    if (!r.Token.empty()) req.setRawHeader("Authorization", "Bearer " + QByteArray::fromStdString(r.Token));
    QNetworkReply* reply = nullptr;
    // Any method other than POST goes out as a GET, without the request's Body.
    if (r.Method == "POST") {
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        reply = net_->post(req, QByteArray::fromStdString(r.Body));
    } else {
        reply = net_->get(req);
    }
    replies_[reply] = r.Id;
    // The body is bounded as it arrives: a board that sends too much is cut off.
    connect(reply, &QNetworkReply::readyRead, this, [reply] {
        if (reply->bytesAvailable() > static_cast<qint64>(kMostAnswerBytes)) {
            // Marked before the abort, because abort emits finished and Finished reads this mark
            // to tell the cut from a timeout.
            reply->setProperty("dorbTooLong", true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { Finished(reply); });
}

void BoardNet::Finished(QNetworkReply* reply) {
    const auto it = replies_.find(reply);
    if (it == replies_.end()) return;
    BoardAnswer a;
    a.Id = it->second;
    replies_.erase(it);
    // Deleted later, not here, since the reply is still emitting the signal that led to this call.
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // 0 stands for no HTTP status at all, as when the connection was refused.
    const int code = status.isValid() ? status.toInt() : 0;
    // Asked first: an aborted reply also carries OperationCanceledError, which would be reported
    // below as a timeout.
    if (reply->property("dorbTooLong").toBool()) {
        a.Failure = "the board's answer is too long";
    } else if (code >= 300 && code < 400) {
        a.Failure = "the board's address moved; set the new one";
    } else if (code > 0 && reply->error() != QNetworkReply::OperationCanceledError) {
        // An HTTP status, error or not, is the board's answer.
        a.Status = code;
        // One byte more than the limit is asked for, so a body of exactly kMostAnswerBytes passes
        // and a longer one shows itself.
        const QByteArray body = reply->read(static_cast<qint64>(kMostAnswerBytes) + 1);
        if (static_cast<size_t>(body.size()) > kMostAnswerBytes) {
            a.Status = 0;
            a.Failure = "the board's answer is too long";
        } else {
            a.Body = body.toStdString();
        }
        bool ok = false;
        // Only a number of seconds is taken: "30" gives 30, while the header's date form fails
        // toInt and leaves RetryAfterSeconds as it was.
        const int retry = reply->rawHeader("Retry-After").trimmed().toInt(&ok);
        if (ok && retry > 0) a.RetryAfterSeconds = retry;
    } else {
        // Also reached with a status when the transfer was cancelled midway: a 200 whose body
        // never finished counts as no answer in time.
        switch (reply->error()) {
            case QNetworkReply::OperationCanceledError:
            case QNetworkReply::TimeoutError: a.Failure = "the board did not answer in time"; break;
            case QNetworkReply::ConnectionRefusedError: a.Failure = "the board refused the connection"; break;
            case QNetworkReply::HostNotFoundError: a.Failure = "the board's host is not found"; break;
            case QNetworkReply::SslHandshakeFailedError: a.Failure = "the board's certificate is not trusted"; break;
            default: a.Failure = "the board does not answer"; break;
        }
    }
    done_(a);
}
