// Connections: wait for the first bytes (idle limit), read one request
// within the request limit and the size caps (8 KiB of header, 64 KiB of
// body), hand it to the handler pool, write the answer, and go on while the
// client keeps the connection alive.
#include "http.h"

#include <atomic>
#include <utility>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <thread>
#include <vector>

#include "parse.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Members go in reverse order: the handler threads are joined first (their
// answers are posted to io), then the acceptor closes, then io goes with the
// connections it still holds, whose destructors count them down.
struct HttpServer::State {
    HttpSettings settings;
    std::function<HttpResponse(const HttpRequest&)> handler;
    std::atomic<int> connections{0};
    asio::io_context io;
    // The acceptor is not thread-safe: its accepts and its close run on a
    // strand of their own, never at the same time on two I/O threads.
    tcp::acceptor acceptor{asio::make_strand(io)};
    asio::thread_pool handlers;
    State(HttpSettings s, std::function<HttpResponse(const HttpRequest&)> h)
        : settings(std::move(s)), handler(std::move(h)), handlers(static_cast<size_t>(settings.HandlerThreads)) {}
};

namespace {

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(HttpServer::State& state, tcp::socket socket) : state_(state), stream_(std::move(socket)) {
        ++state_.connections;
        beast::error_code ec;
        const tcp::endpoint peer = stream_.socket().remote_endpoint(ec);
        if (!ec) {
            asio::ip::address a = peer.address();
            if (a.is_v6() && a.to_v6().is_v4_mapped()) a = asio::ip::make_address_v4(asio::ip::v4_mapped, a.to_v6());
            peer_ = a.to_string();
        }
    }
    ~Connection() { --state_.connections; }

    void Start() { WaitForRequest(); }

private:
    // Idle: any first bytes of the next request, within the idle limit.
    void WaitForRequest() {
        stream_.expires_after(std::chrono::seconds(state_.settings.IdleSeconds));
        auto space = buffer_.prepare(4096);
        stream_.async_read_some(space, [self = shared_from_this()](beast::error_code ec, size_t n) {
            if (ec) return self->Close();
            self->buffer_.commit(n);
            self->ReadRequest();
        });
    }

    void ReadRequest() {
        parser_.emplace();
        parser_->header_limit(8 * 1024);
        parser_->body_limit(kMostBodyBytes);
        stream_.expires_after(std::chrono::seconds(state_.settings.RequestSeconds));
        http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec == http::error::body_limit) return self->Refuse(413, "the body is larger than 64 KiB");
            if (ec == http::error::header_limit) return self->Refuse(431, "the header is too large");
            if (ec == beast::error::timeout || ec == http::error::end_of_stream || ec == asio::error::eof)
                return self->Close();
            if (ec) return self->Refuse(400, "a malformed HTTP request");
            self->Handle();
        });
    }

    void Handle() {
        const http::request<http::string_body>& msg = parser_->get();
        HttpRequest req;
        req.Method = std::string(msg.method_string());
        req.Target = std::string(msg.target());
        req.Body = msg.body();
        req.Authorization = std::string(msg[http::field::authorization]);
        req.ForwardedFor = std::string(msg["X-Forwarded-For"]);
        req.Peer = peer_;
        keepAlive_ = msg.keep_alive();
        head_ = msg.method() == http::verb::head;
        version_ = msg.version();
        // The answer is made on the handler pool and written back on this
        // connection's own executor.
        stream_.expires_never();
        asio::post(state_.handlers, [self = shared_from_this(), req = std::move(req)] {
            HttpResponse res;
            try {
                res = self->state_.handler(req);
            } catch (...) {
                res.Status = 500;
                res.Body = R"({"error":"the board failed to answer"})";
            }
            asio::post(self->stream_.get_executor(), [self, res = std::move(res)]() mutable { self->Write(std::move(res)); });
        });
    }

    void Refuse(int status, const std::string& text) {
        refused_ = true;
        HttpResponse res;
        res.Status = status;
        res.Body = std::string(R"({"error":")") + text + "\"}";
        keepAlive_ = false;
        Write(std::move(res));
    }

    void Write(HttpResponse res) {
        auto out = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(res.Status), version_);
        out->set(http::field::server, "dorb-board");
        out->set(http::field::content_type, res.ContentType);
        out->set("X-Content-Type-Options", "nosniff");
        out->set(http::field::cache_control, res.Cacheable ? "no-cache" : "no-store");
        if (res.RetryAfter > 0) out->set(http::field::retry_after, std::to_string(res.RetryAfter));
        out->keep_alive(keepAlive_);
        const size_t length = res.Body.size();
        if (!head_) out->body() = std::move(res.Body);
        out->content_length(length);
        stream_.expires_after(std::chrono::seconds(state_.settings.RequestSeconds));
        http::async_write(stream_, *out, [self = shared_from_this(), out](beast::error_code ec, size_t) {
            if (ec || !self->keepAlive_) return self->Close();
            self->WaitForRequest();
        });
    }

    void Close() {
        beast::error_code ec;
        if (refused_) {
            // A refused request may still be arriving: closing with unread
            // bytes would reset the connection before the client reads the
            // answer, so the rest is read and dropped for a moment first.
            refused_ = false;
            stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
            return Drain();
        }
        stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
        stream_.close();
    }

    void Drain() {
        stream_.expires_after(std::chrono::seconds(2));
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(16384), [self = shared_from_this()](beast::error_code ec, size_t n) {
            self->drained_ += n;
            if (ec || self->drained_ > 1024 * 1024) {
                beast::error_code ignored;
                self->stream_.close();
                return;
            }
            self->Drain();
        });
    }

    HttpServer::State& state_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::string peer_;
    bool keepAlive_ = false;
    bool head_ = false;
    bool refused_ = false;
    size_t drained_ = 0;
    unsigned version_ = 11;
};

// The handler runs on the acceptor's strand (its default executor); the new
// connection gets a strand of its own.
void Accept(HttpServer::State& state) {
    state.acceptor.async_accept(asio::make_strand(state.io), [&state](beast::error_code ec, tcp::socket socket) {
        if (!state.acceptor.is_open()) return;
        if (!ec) {
            if (state.connections.load() >= state.settings.MostConnections) {
                beast::error_code ignored;
                socket.close(ignored);
            } else {
                std::make_shared<Connection>(state, std::move(socket))->Start();
            }
        }
        Accept(state);
    });
}

}  // namespace

HttpServer::HttpServer(HttpSettings settings, std::function<HttpResponse(const HttpRequest&)> handler)
    : state_(std::make_unique<State>(std::move(settings), std::move(handler))) {}

HttpServer::~HttpServer() {
    Stop();
    state_->handlers.join();
}

unsigned short HttpServer::Listen() {
    const tcp::endpoint at(asio::ip::make_address(state_->settings.Address), state_->settings.Port);
    state_->acceptor.open(at.protocol());
    state_->acceptor.set_option(asio::socket_base::reuse_address(true));
    state_->acceptor.bind(at);
    state_->acceptor.listen(asio::socket_base::max_listen_connections);
    Accept(*state_);
    return state_->acceptor.local_endpoint().port();
}

void HttpServer::Run() {
    std::vector<std::thread> threads;
    for (int i = 1; i < state_->settings.IoThreads; ++i) threads.emplace_back([this] { state_->io.run(); });
    state_->io.run();
    for (std::thread& t : threads) t.join();
}

void HttpServer::Stop() {
    // On the acceptor's strand, after any accept handler that is running.
    asio::post(state_->acceptor.get_executor(), [this] {
        beast::error_code ec;
        state_->acceptor.close(ec);
        state_->io.stop();
    });
}
