// dorb-board: the online hall of fame. Serves the browser game, the board
// page and the JSON API, and plays every submitted game again before it
// lists it. `dorb-board admin ...` changes what the board shows.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "api.h"
#include "crypto.h"
#include "db.h"
#include "http.h"
#include "parse.h"
#include "schema.h"
#include "store.h"
#include "workers.h"

namespace {

constexpr const char* kUsage =
    "usage: dorb-board --data DIR [--listen ADDR:PORT] [--database URL] [--site DIR] [--trusted-proxy ADDR]\n"
    "                  [--workers N] [--verify-seconds N] [--claim-seconds N] [--request-seconds N]\n"
    "                  [--idle-seconds N] [--rate-address PER_MINUTE] [--rate-token PER_MINUTE]\n"
    "                  [--max-connections N] [--port-file FILE]\n"
    "       dorb-board admin --data DIR [--database URL] hide RUN | show RUN | rename PLAYER NAME | log\n";

// Gives the exit status as its result, so Admin and main can end with `return Fail(...)` at the
// point where something went wrong.
int Fail(const std::string& why) {
    std::fprintf(stderr, "dorb-board: %s\n", why.c_str());
    return 2;
}

// Accepts s only if the whole text is one decimal number between lo and hi: "12x" leaves end short
// of the last character, and a number too large for long long sets ec. from_chars takes no leading
// blank or plus sign. A number that parses but lies out of range has already been written to out,
// so callers must not use out after false.
bool Number(const std::string& s, long long lo, long long hi, long long& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && out >= lo && out <= hi;
}

struct Options {
    std::string Data, Listen = "127.0.0.1:8080", Database, Site, TrustedProxy, PortFile;
    long long Workers = 2, VerifySeconds = 20, ClaimSeconds = 60, RequestSeconds = 10, IdleSeconds = 60;
    long long RateAddress = 600, RateToken = 120, MostConnections = 4096;
    std::vector<std::string> Admin;  // the admin command's words
};

// On failure the result is empty and why holds the message, which must come in empty because the
// num lambda below reads it as its success flag. A repeated option keeps its last value.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& why) {
    Options o;
    int i = 1;
    bool admin = false;
    if (argc > 1 && std::string(argv[1]) == "admin") {
        admin = true;
        // Skips the word "admin" itself, so both command forms share the option loop.
        i = 2;
    }
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0) {
            if (!admin) {
                why = "unknown argument '" + arg + "'";
                return std::nullopt;
            }
            // The first word without "--" starts the admin command and takes all the rest, so
            // options have to come before it. In `admin --data d hide 5`, Admin becomes {"hide",
            // "5"}.
            o.Admin.assign(argv + i, argv + argc);
            break;
        }
        if (i + 1 >= argc) {
            why = "missing value after " + arg;
            return std::nullopt;
        }
        // Every option takes a value, so the index moves on here and the loop's own ++i then lands
        // on the next option.
        const std::string v = argv[++i];
        const auto num = [&](long long lo, long long hi, long long& out) {
            if (!Number(v, lo, hi, out)) why = "bad " + arg + " '" + v + "'";
            return why.empty();
        };
        if (arg == "--data") o.Data = v;
        else if (arg == "--listen") o.Listen = v;
        else if (arg == "--database") o.Database = v;
        else if (arg == "--site") o.Site = v;
        else if (arg == "--trusted-proxy") o.TrustedProxy = v;
        else if (arg == "--port-file") o.PortFile = v;
        else if (arg == "--workers") { if (!num(1, 64, o.Workers)) return std::nullopt; }
        else if (arg == "--verify-seconds") { if (!num(1, 600, o.VerifySeconds)) return std::nullopt; }
        else if (arg == "--claim-seconds") { if (!num(2, 3600, o.ClaimSeconds)) return std::nullopt; }
        else if (arg == "--request-seconds") { if (!num(1, 600, o.RequestSeconds)) return std::nullopt; }
        else if (arg == "--idle-seconds") { if (!num(1, 3600, o.IdleSeconds)) return std::nullopt; }
        else if (arg == "--rate-address") { if (!num(1, 10000000, o.RateAddress)) return std::nullopt; }
        else if (arg == "--rate-token") { if (!num(1, 10000000, o.RateToken)) return std::nullopt; }
        else if (arg == "--max-connections") { if (!num(1, 1000000, o.MostConnections)) return std::nullopt; }
        else {
            why = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    if (o.Data.empty()) {
        why = "--data DIR is needed";
        return std::nullopt;
    }
    if (!o.Database.empty() && o.Database.rfind("postgresql://", 0) != 0 && o.Database.rfind("postgres://", 0) != 0) {
        why = "--database takes a postgresql:// URL";
        return std::nullopt;
    }
    return o;
}

// An empty Database selects the SQLite file inside the data folder; otherwise the URL goes to
// PostgreSQL. The openers capture their own copy of the path or URL, so they don't depend on the
// Options object staying alive.
std::unique_ptr<DbPool> MakePool(const Options& o, int size) {
    if (o.Database.empty()) {
        const std::string path = o.Data + "/board.sqlite3";
        return std::make_unique<DbPool>(Dialect::Sqlite, [path] { return OpenSqlite(path, 5000); }, size, 5000);
    }
    const std::string url = o.Database;
    return std::make_unique<DbPool>(Dialect::Postgres, [url] { return OpenPostgres(url, 5000); }, size, 3000);
}

// The address and port of --listen: "HOST:PORT" or "[V6]:PORT".
bool SplitListen(const std::string& s, std::string& host, unsigned short& port) {
    // The last colon splits host from port because an IPv6 host has colons of its own:
    // "[::1]:8080" gives the host "::1" and port 8080. An empty host, as in ":8080", is refused.
    const size_t colon = s.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = s.substr(0, colon);
    if (host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    long long p = 0;
    // Port 0 is allowed here; Listen then reports the port really bound.
    if (!Number(s.substr(colon + 1), 0, 65535, p)) return false;
    port = static_cast<unsigned short>(p);
    return true;
}

// Runs one admin command on a pool of a single connection and returns the exit status. The schema
// is migrated first, so the command also works on a database no server has opened yet. A command
// that matches none of the forms below, or has an id ParseId refuses, such as "007", falls through
// to the usage text.
int Admin(const Options& o) {
    auto pool = MakePool(o, 1);
    auto c = pool->Acquire();
    Migrate(*c);
    const std::vector<std::string>& w = o.Admin;
    // The bounds check lets the conditions below ask for a word that may not be there; they get no
    // id instead of reading past the end.
    const auto id = [&](size_t at) { return at < w.size() ? ParseId(w[at]) : std::nullopt; };
    if (w.size() == 2 && (w[0] == "hide" || w[0] == "show") && id(1)) {
        if (!SetRunHidden(*c, *id(1), w[0] == "hide", NowMs())) return Fail("no run " + w[1]);
        std::printf("run %s %s\n", w[1].c_str(), w[0] == "hide" ? "hidden from its board" : "shown on its board");
        return 0;
    }
    if (w.size() == 3 && w[0] == "rename" && id(1)) {
        // The name goes through ParseName, so "bob" is stored as "BOB" and the stored form is what
        // gets printed.
        const std::optional<std::string> name = ParseName(w[2]);
        if (!name) return Fail("a name is 3 to 10 of A-Z, 0-9 and blank");
        switch (RenamePlayer(*c, *id(1), *name, NowMs())) {
            case Rename::Done: std::printf("player %s is now '%s'\n", w[1].c_str(), name->c_str()); return 0;
            case Rename::NoPlayer: return Fail("no player " + w[1]);
            case Rename::NameTaken: return Fail("another player has the name '" + *name + "'");
        }
    }
    if (w.size() == 1 && w[0] == "log") {
        for (const DbRow& r : c->Exec("SELECT at_ms, action FROM admin_log ORDER BY id"))
            std::printf("%s %s\n", IsoTime(AsInt(r[0])).c_str(), r[1].value_or("").c_str());
        return 0;
    }
    std::fputs(kUsage, stderr);
    return 2;
}

// SIGINT and SIGTERM stop the server from a thread of its own, which is
// joined before the server goes: a stop still being posted never touches a
// server already destroyed. The signals must be blocked in every thread.
class StopOnSignal {
public:
    // The thread starts inside the constructor and reads set_ and done_ at once. Members are
    // initialized in the order they are declared, so thread_ must stay the last one.
    StopOnSignal(const sigset_t& set, HttpServer& server)
        : set_(set), thread_([this, &server] {
              int sig = 0;
              sigwait(&set_, &sig);
              // Set only by the destructor, whose own SIGTERM ends the wait; the server has then
              // stopped already and must not be told again.
              if (done_) return;
              LogLine("stopping");
              server.Stop();
          }) {}
    ~StopOnSignal() {
        // The server stopped some other way: wake the thread from its wait.
        done_ = true;
        // done_ has to be set before this signal is sent, or the thread would take it for a real
        // request to stop. The signal is directed at this one thread, where sigwait picks it up.
        pthread_kill(thread_.native_handle(), SIGTERM);
        thread_.join();
    }
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;

private:
    sigset_t set_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        std::string why;
        const std::optional<Options> o = ParseOptions(argc, argv, why);
        if (!o) return Fail(why + "\n" + kUsage);
        std::error_code ec;
        // With an error code, an existing folder is not a failure and a real one is reported below
        // instead of thrown.
        std::filesystem::create_directories(o->Data, ec);
        if (ec) return Fail("cannot make --data '" + o->Data + "': " + ec.message());
        // Admin commands leave before the signal mask and the folder lock are set up, so they can
        // run beside a live server and Ctrl-C still ends them as usual.
        if (!o->Admin.empty() || (argc > 1 && std::string(argv[1]) == "admin")) return Admin(*o);

        // SIGINT and SIGTERM are blocked before any thread starts, so every
        // thread inherits the mask and they reach only the sigwait below.
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        sigaddset(&set, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        // Writing to a connection the other side has closed then returns an error instead of
        // ending the process.
        signal(SIGPIPE, SIG_IGN);

        std::string host;
        unsigned short port = 0;
        if (!SplitListen(o->Listen, host, port)) return Fail("bad --listen '" + o->Listen + "' (ADDR:PORT)");
        // One server per SQLite folder: its claims are then all its own.
        if (o->Database.empty()) {
            const std::string lockPath = o->Data + "/board.lock";
            const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            // LOCK_NB makes a second server fail at once rather than wait. The descriptor is left
            // open on purpose: the lock lasts as long as it does, and the system drops it when the
            // process ends, even after a crash.
            if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0)
                return Fail("another dorb-board serves '" + o->Data + "' (use PostgreSQL for several servers)");
        }
        const int handlers = 8;
        // Sized from the handler threads and the verifier workers with one more on top: 8 + 2 + 1
        // = 11 by default.
        auto pool = MakePool(*o, handlers + static_cast<int>(o->Workers) + 1);
        {
            auto c = pool->Acquire();
            Migrate(*c);
            if (o->Database.empty()) {
                // Only done for SQLite, where the folder lock proves that no other server is
                // running. On PostgreSQL these claims may belong to a live server, and there they
                // run out by their lease instead.
                const int64_t freed = ReleaseAllClaims(*c);
                if (freed) LogLine("took up " + std::to_string(freed) + " run(s) left unverified by the last server");
            }
        }
        // The random part keeps two servers apart that share a database and happen to have the
        // same process id.
        const std::string instance = std::to_string(::getpid()) + "-" + NewToken().substr(0, 12);
        VerifierSettings vs;
        vs.Workers = static_cast<int>(o->Workers);
        vs.TimeLimit = std::chrono::seconds(o->VerifySeconds);
        // Seconds to milliseconds: the default of 60 becomes a lease of 60000.
        vs.LeaseMs = o->ClaimSeconds * 1000;
        // The verifier and the API need each other. The verifier is built first with a callback
        // that looks through this pointer, which is filled in once the API exists and before
        // verifier.Start().
        BoardApi* apiSeen = nullptr;
        vs.OnVerdict = [&apiSeen] {
            if (apiSeen) apiSeen->BoardsChanged();
        };
        Verifier verifier(*pool, vs, instance);

        BoardSettings bs;
        bs.SiteDir = o->Site;
        bs.TrustedProxy = o->TrustedProxy;
        bs.AddressPerMinute = static_cast<double>(o->RateAddress);
        // The burst follows the rate but has a floor: 600 a minute allows 120 at once, while 20 a
        // minute would give 4 and is raised to 10.
        bs.AddressBurst = std::max(10.0, bs.AddressPerMinute / 5);
        bs.TokenPerMinute = static_cast<double>(o->RateToken);
        // At the default 120 a minute the burst is 30; below 20 a minute the floor of 5 applies.
        bs.TokenBurst = std::max(5.0, bs.TokenPerMinute / 4);
        BoardApi api(*pool, bs, [&verifier] { verifier.Wake(); });
        apiSeen = &api;

        HttpSettings hs;
        hs.Address = host;
        hs.Port = port;
        hs.HandlerThreads = handlers;
        hs.IdleSeconds = static_cast<int>(o->IdleSeconds);
        hs.RequestSeconds = static_cast<int>(o->RequestSeconds);
        hs.MostConnections = static_cast<int>(o->MostConnections);
        HttpServer server(hs, [&api](const HttpRequest& r) { return api.Handle(r); });
        const unsigned short bound = server.Listen();
        if (!o->PortFile.empty()) {
            // Written under another name and then renamed, so a program waiting for the file never
            // reads it half written. The temporary stream is closed at the end of its statement,
            // before the rename.
            const std::string tmp = o->PortFile + ".tmp";
            std::ofstream(tmp) << bound << "\n";
            std::filesystem::rename(tmp, o->PortFile);
        }
        // Built after the server, so it is destroyed before it on every way out, exceptions
        // included. A signal that came earlier is still pending, because it is blocked, and
        // sigwait receives it now.
        std::optional<StopOnSignal> signals(std::in_place, set, server);
        verifier.Start();
        LogLine("serving on " + host + ":" + std::to_string(bound) + " with " +
                (o->Database.empty() ? "SQLite in " + o->Data : std::string("PostgreSQL")) + ", " +
                std::to_string(vs.Workers) + " verifier(s)");
        server.Run();
        // Joins the signal thread first, so it cannot call Stop on the server any more while the
        // rest shuts down.
        signals.reset();
        verifier.Stop();
        return 0;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
