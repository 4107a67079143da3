// The HTTP/1.1 server on Boost.Beast: a few I/O threads hold every
// connection (idle ones cost a socket and a buffer), a pool of handler
// threads answers requests, so a slow database never stops reading and
// accepting. Every wait has a time limit: an idle connection is closed after
// IdleSeconds, a request must arrive whole within RequestSeconds (a slow
// client cannot hold a connection open with a byte now and then), and an
// answer must be taken within RequestSeconds too.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "api.h"

struct HttpSettings {
    std::string Address = "127.0.0.1";
    unsigned short Port = 8080;
    int IoThreads = 2;
    int HandlerThreads = 8;
    int IdleSeconds = 60;
    int RequestSeconds = 10;
    int MostConnections = 4096;
};

class HttpServer {
public:
    HttpServer(HttpSettings settings, std::function<HttpResponse(const HttpRequest&)> handler);
    ~HttpServer();
    // Binds (throws on failure) and returns the port bound (for port 0).
    unsigned short Listen();
    // Serves until Stop (from a signal handler's thread or another thread).
    void Run();
    void Stop();

    struct State;

private:
    std::unique_ptr<State> state_;
};
