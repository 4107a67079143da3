// The API's routes, the site's files and the board page. Every answer that
// is not a file is JSON; errors are {"error": text} with their status.
#include "api.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "board_page.h"
#include "crypto.h"
#include "host/runs/daily.h"
#include "host/runs/replay.h"
#include "parse.h"
#include "store.h"

using json = nlohmann::json;

namespace {

// Upper bound on what SiteFile reads into memory for one answer. It is checked against the size
// from fstat before the buffer is allocated; a file of exactly 16777216 bytes is still served, one
// byte more gets a 404.
constexpr size_t kMostFileBytes = 16 * 1024 * 1024;

// Compact JSON on a single line. The replace handler matters: by default dump throws on a string
// that is not valid UTF-8, whereas here the bad bytes become U+FFFD and the answer still goes out.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Leaves ContentType untouched, so JSON answers rely on HttpResponse's default; the routes that
// send HTML, plain text or files set their own.
HttpResponse Json(int status, const json& j) {
    HttpResponse r;
    r.Status = status;
    r.Body = Dump(j);
    return r;
}

// A retryAfter of 0 stands for no advice to wait. The rate limits pass the wait their Take
// returned, and an unavailable database passes 2.
HttpResponse Error(int status, const std::string& text, int retryAfter = 0) {
    HttpResponse r = Json(status, json{{"error", text}});
    r.RetryAfter = retryAfter;
    return r;
}

// inet_pton returns 1 only for a complete literal address, so a port, brackets or stray blanks
// make this false. The 16 bytes are enough for IPv6, and the parsed value is thrown away.
bool IsAddress(const std::string& s) {
    unsigned char buf[16];
    return inet_pton(AF_INET, s.c_str(), buf) == 1 || inet_pton(AF_INET6, s.c_str(), buf) == 1;
}

// The client: the connection's peer, or the last address the trusted proxy
// added to X-Forwarded-For.
std::string ClientAddress(const HttpRequest& req, const std::string& trustedProxy) {
    // The forwarded header counts only when the connection itself comes from the configured proxy,
    // compared as exact text. Without this test callers could choose the address their rate limit
    // is counted under.
    if (trustedProxy.empty() || req.Peer != trustedProxy || req.ForwardedFor.empty()) return req.Peer;
    std::string last = req.ForwardedFor.substr(req.ForwardedFor.rfind(',') + 1);
    while (!last.empty() && last.front() == ' ') last.erase(last.begin());
    while (!last.empty() && last.back() == ' ') last.pop_back();
    // Text that is no address falls back to the peer, here the proxy, so such requests all share
    // the proxy's allowance.
    return IsAddress(last) ? last : req.Peer;
}

// Every key is present in every answer, null where there is nothing to tell. A score is shown only
// once the run is accepted, even if one is already stored; the rank is the caller's to decide.
json RunJson(const RunInfo& run, std::optional<int64_t> rank) {
    json j{{"run", run.Id}, {"status", run.Status}, {"player", run.Player}, {"board", run.Board}};
    j["reason"] = run.Reason ? json(*run.Reason) : json(nullptr);
    j["score"] = run.Status == "accepted" && run.Score ? json(*run.Score) : json(nullptr);
    j["rank"] = rank ? json(*rank) : json(nullptr);
    return j;
}

// Starts from json::array() because a default json value is null: an empty board must come out as
// [] for clients that loop over it.
json EntriesJson(const std::vector<BoardEntry>& entries) {
    json list = json::array();
    for (const BoardEntry& e : entries)
        list.push_back({{"rank", e.Rank}, {"player", e.Player}, {"name", e.Name}, {"score", e.Score},
                        {"run", e.Run}, {"accepted", IsoTime(e.AcceptedMs)}});
    return list;
}

// Goes by the end of the path alone, case included: "/A.PNG" is sent as application/octet-stream.
std::string ContentTypeOf(const std::string& path) {
    const auto ends = [&](const char* ext) {
        const std::string e = ext;
        return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
    };
    if (ends(".html")) return "text/html; charset=utf-8";
    if (ends(".js") || ends(".mjs")) return "text/javascript; charset=utf-8";
    if (ends(".wasm")) return "application/wasm";
    if (ends(".json") || ends(".webmanifest")) return "application/manifest+json";
    if (ends(".png")) return "image/png";
    if (ends(".css")) return "text/css; charset=utf-8";
    return "application/octet-stream";
}

// A file of the site: only plain names, no segment that starts with a dot.
HttpResponse SiteFile(const std::string& siteDir, const std::string& path) {
    if (siteDir.empty()) return Error(404, "no such page");
    std::string rel = path == "/" ? "/index.html" : path;
    // Each slash must be followed by something other than a dot, another slash or the end. That
    // refuses "/../x", "/.git", "/a//b" and "/a/" before the path is joined to siteDir, so the
    // name cannot climb out of it.
    for (size_t at = 0; at < rel.size(); ++at)
        if (rel[at] == '/' && (at + 1 >= rel.size() || rel[at + 1] == '.' || rel[at + 1] == '/'))
            return Error(404, "no such page");
    // O_NOFOLLOW refuses a symbolic link only as the last part of the path; linked directories on
    // the way are still followed.
    const int fd = ::open((siteDir + rel).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return Error(404, "no such page");
    struct stat st {};
    HttpResponse r;
    // Asks the open descriptor, not the path, so the file checked is the file read. The
    // regular-file test is needed because a directory also opens with O_RDONLY.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > kMostFileBytes) {
        ::close(fd);
        return Error(404, "no such page");
    }
    r.Body.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    // read may return less than asked for, hence the loop. If the file shrank after fstat, read
    // returns 0 early and the resize below drops the unfilled zero bytes.
    while (got < r.Body.size()) {
        const ssize_t n = ::read(fd, r.Body.data() + got, r.Body.size() - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    r.Body.resize(got);
    r.ContentType = ContentTypeOf(rel);
    r.Cacheable = true;
    return r;
}

// compare clips to the length of s, so an s shorter than the prefix simply compares unequal and
// nothing throws.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// A query's page size: the default when absent, nothing when out of range.
std::optional<int> Limit(const std::map<std::string, std::string>& query, int fallback, int most) {
    const auto it = query.find("limit");
    if (it == query.end()) return fallback;
    // Only the upper bound is tested here; what counts as a number at all is left to ParseId. The
    // callers turn nullopt into a 400.
    const std::optional<int64_t> n = ParseId(it->second);
    if (!n || *n > most) return std::nullopt;
    return static_cast<int>(*n);
}

}  // namespace

// Wall-clock time, for moments that are stored or shown. The rate limits and kept answers use
// steady_clock instead, so setting the system clock does not disturb them.
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// UTC with milliseconds: 1500 gives "1970-01-01T00:00:01.500Z". Expects ms of 0 or more, since the
// remainder of a negative value would print with a minus sign. gmtime_r fills a local struct, so
// threads can call this at once.
std::string IsoTime(int64_t ms) {
    const time_t secs = static_cast<time_t>(ms / 1000);
    struct tm t {};
    gmtime_r(&secs, &t);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(ms % 1000));
    return buf;
}

// The line is built before the lock and written whole under it, so lines from several threads do
// not mix. As the time is also taken before the lock, neighbouring lines may be slightly out of
// time order.
void LogLine(const std::string& line) {
    static std::mutex mutex;
    const std::string text = IsoTime(NowMs()) + " " + line + "\n";
    std::lock_guard lock(mutex);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

// The two limiters read settings_, not the settings parameter, which has been moved from by then.
// Members are initialised in the order the class declares them, so settings_ must stay declared
// ahead of both.
BoardApi::BoardApi(DbPool& pool, BoardSettings settings, std::function<void()> wake)
    : pool_(pool),
      settings_(std::move(settings)),
      wake_(std::move(wake)),
      perAddress_(settings_.AddressPerMinute, settings_.AddressBurst),
      perToken_(settings_.TokenPerMinute, settings_.TokenBurst) {}

HttpResponse BoardApi::Handle(const HttpRequest& req) {
    const std::optional<Target> target = ParseTarget(req.Target);
    if (!target) return Error(400, "a malformed request target");
    const std::string client = ClientAddress(req, settings_.TrustedProxy);
    // Paths outside /api/ are answered here without touching the rate limits or the database.
    if (!StartsWith(target->Path, "/api/")) {
        if (req.Method != "GET" && req.Method != "HEAD") return Error(405, "only GET here");
        if (target->Path == "/board" || target->Path == "/board/") {
            HttpResponse r;
            r.ContentType = "text/html; charset=utf-8";
            r.Body = BoardPageHtml();
            return r;
        }
        return SiteFile(settings_.SiteDir, target->Path);
    }
    // Take returns 0 when the request may pass, otherwise the wait to report in the 429.
    if (const int wait = perAddress_.Take(client, std::chrono::steady_clock::now()))
        return Error(429, "too many requests from this address", wait);
    // Turns exceptions from the routes into answers. The exception's own text goes to the log
    // only; the client gets a fixed sentence.
    try {
        return Api(req, target->Path, target->Query, client);
    } catch (const DbError& e) {
        LogLine("database: " + std::string(e.what()));
        if (e.kind == DbError::Unavailable) return Error(503, "the board's database is unavailable", 2);
        return Error(500, "the board failed to answer");
    } catch (const std::exception& e) {
        LogLine("error: " + std::string(e.what()));
        return Error(500, "the board failed to answer");
    }
}

// An answer is reused only while its second has not run out and boardsVersion_ is still the one it
// was stored under. A stale entry is not erased here; it stays until Keep overwrites it or empties
// the map.
std::optional<std::string> BoardApi::KeptAnswer(const std::string& target) {
    std::lock_guard lock(keptMutex_);
    const auto it = kept_.find(target);
    if (it == kept_.end() || it->second.Version != boardsVersion_.load() ||
        it->second.Until < std::chrono::steady_clock::now())
        return std::nullopt;
    return it->second.Body;
}

void BoardApi::Keep(const std::string& target, const std::string& body) {
    constexpr size_t kMostKept = 1024;
    std::lock_guard lock(keptMutex_);
    // Emptying the whole map is the only eviction, and it keeps ever-changing targets from growing
    // it beyond 1024 entries.
    if (kept_.size() >= kMostKept) kept_.clear();
    kept_[target] = {body, std::chrono::steady_clock::now() + std::chrono::seconds(1), boardsVersion_.load()};
}

HttpResponse BoardApi::Api(const HttpRequest& req, const std::string& path,
                           const std::map<std::string, std::string>& query, const std::string& client) {
    const bool post = req.Method == "POST", get = req.Method == "GET" || req.Method == "HEAD";
    if (path == "/api/health") {
        if (!get) return Error(405, "only GET here");
        auto c = pool_.Acquire();
        const int64_t pending = PendingRuns(*c);
        return Json(200, {{"status", "ok"},
                          {"store", pool_.dialect() == Dialect::Sqlite ? "sqlite" : "postgresql"},
                          {"pending", pending},
                          {"play", kPlayVersion}});
    }

    // POST /api/players {"name": "ABC"}
    if (path == "/api/players") {
        if (!post) return Error(405, "only POST here");
        std::string why;
        const std::optional<json> body = ParseJsonObject(req.Body, why);
        if (!body) return Error(400, why);
        const auto it = body->find("name");
        if (it == body->end() || !it->is_string()) return Error(400, "a name is needed");
        const std::optional<std::string> name = ParseName(it->get<std::string>());
        if (!name) return Error(400, "a name is 3 to 10 of A-Z, 0-9 and blank");
        const std::string token = NewToken();
        // A connection is taken only after the name has passed its checks, so malformed requests
        // do not occupy the pool.
        auto c = pool_.Acquire();
        // The store receives only the token's hash. The token itself leaves once, in the 201
        // below, and is kept out of the log line.
        const std::optional<Player> p = CreatePlayer(*c, *name, Sha256Hex(token), NowMs());
        if (!p) return Error(409, "another player has that name");
        LogLine("player " + std::to_string(p->Id) + " '" + p->Name + "' joined from " + client);
        return Json(201, {{"player", p->Id}, {"name", p->Name}, {"token", token}});
    }

    // Everything else a player posts needs the player's token.
    if (path == "/api/tickets" || path == "/api/runs") {
        if (!post) return Error(405, "only POST here");
        const std::optional<std::string> token = ParseBearer(req.Authorization);
        if (!token) return Error(401, "a bearer token is needed");
        const std::string tokenHash = Sha256Hex(*token);
        // Counted by hash and before the player is looked up, so unknown tokens are limited too,
        // and a refused request costs neither JSON parsing nor a connection.
        if (const int wait = perToken_.Take(tokenHash, std::chrono::steady_clock::now()))
            return Error(429, "too many requests with this token", wait);
        std::string why;
        const std::optional<json> body = ParseJsonObject(req.Body, why);
        if (!body) return Error(400, why);
        auto c = pool_.Acquire();
        const std::optional<Player> player = PlayerByTokenHash(*c, tokenHash);
        if (!player) return Error(401, "unknown token");

        if (path == "/api/tickets") {
            const auto b = body->find("board");
            if (b == body->end() || !b->is_string() || (*b != "all" && *b != "daily"))
                return Error(400, "the board is \"all\" or \"daily\"");
            // Read once, so that a daily ticket's board, seed and issue time agree even when the
            // request falls on midnight.
            const int64_t now = NowMs();
            // The defaults are those of an all-time game. The remainder is 0 to 4294967294, and
            // adding 1 makes the seed 1 to 4294967295: never 0, and within 32 unsigned bits.
            std::string board = "all";
            // An all-time game starts from a seed of the board's choosing;
            // a daily one from the day's.
            int64_t seed = static_cast<int64_t>(RandomU64() % 4294967295ULL) + 1;
            if (*b == "daily") {
                const CivilDay day = DayOfUnixTime(now / 1000);
                board = "daily/" + FormatDay(day);
                seed = static_cast<int64_t>(DailySeed(day));
            }
            const Ticket t = CreateTicket(*c, player->Id, board, seed, now);
            return Json(201, {{"ticket", t.Id}, {"seed", t.Seed}, {"board", t.Board}, {"issued", IsoTime(t.IssuedMs)}});
        }

        const auto t = body->find("ticket");
        const auto r = body->find("replay");
        // Fractions such as 1.5 are no integers and fail. An unsigned value too large for int64_t
        // turns negative in the conversion, so the test for 0 or less catches it.
        if (t == body->end() || !t->is_number_integer() || t->get<int64_t>() <= 0)
            return Error(400, "a ticket id is needed");
        if (r == body->end() || !r->is_string()) return Error(400, "a replay text is needed");
        const std::string replay = r->get<std::string>();
        // JSON can carry a NUL as an escape, but PostgreSQL text columns cannot hold one, so it is
        // refused before it reaches the store.
        if (replay.find('\0') != std::string::npos) return Error(400, "the replay holds a NUL character");
        const Submission s =
            SubmitRun(*c, player->Id, t->get<int64_t>(), replay, Sha256Hex(replay), kPlayVersion, NowMs());
        switch (s.kind) {
            case Submission::NoTicket: return Error(404, "no such ticket");
            case Submission::OtherPlayersTicket: return Error(403, "the ticket is another player's");
            case Submission::TicketUsed: return Error(409, "the ticket is used");
            case Submission::ReplayKnown: return Error(409, "this replay was submitted before");
            // Answers with the run already on record: 202 while it is pending, 200 with the full
            // verdict afterwards. Nothing is logged and wake_ is not called again.
            case Submission::Known:
                if (s.Run.Status == "pending") return Json(202, {{"run", s.Run.Id}, {"status", "pending"}});
                return Json(200, RunJson(s.Run, RankOfRun(*c, s.Run.Board, s.Run.Id)));
            case Submission::Created: break;
        }
        LogLine("run " + std::to_string(s.Run.Id) + " from player " + std::to_string(player->Id) + " for " + s.Run.Board +
                " waits for its verdict");
        // Reached only for a Created run, and after SubmitRun has returned; an earlier call could
        // rouse the waiting side before there is a run to find.
        wake_();
        return Json(202, {{"run", s.Run.Id}, {"status", "pending"}});
    }

    // GET /api/runs/ID and /api/runs/ID/replay
    if (StartsWith(path, "/api/runs/")) {
        if (!get) return Error(405, "only GET here");
        std::string rest = path.substr(10);
        // "42/replay" has 9 characters, and cutting 7 leaves "42". The size must exceed 7, so a
        // bare "/replay" without an id is not taken for a replay request and fails in ParseId.
        const bool replay = rest.size() > 7 && rest.compare(rest.size() - 7, 7, "/replay") == 0;
        if (replay) rest.resize(rest.size() - 7);
        const std::optional<int64_t> id = ParseId(rest);
        if (!id) return Error(404, "no such run");
        auto c = pool_.Acquire();
        if (replay) {
            const std::optional<std::string> text = AcceptedReplay(*c, *id);
            if (!text) return Error(404, "no accepted run with that id");
            HttpResponse res;
            res.ContentType = "text/plain; charset=utf-8";
            res.Body = *text;
            return res;
        }
        const std::optional<RunInfo> run = RunById(*c, *id);
        if (!run) return Error(404, "no such run");
        std::optional<int64_t> rank;
        // A hidden run keeps its status and score in the answer, but its rank stays null.
        if (run->Status == "accepted" && !run->Hidden) rank = RankOfRun(*c, run->Board, run->Id);
        return Json(200, RunJson(*run, rank));
    }

    // GET /api/boards/BOARD[?limit&after] and /api/boards/BOARD/around/PLAYER[?limit]
    if (StartsWith(path, "/api/boards/")) {
        if (!get) return Error(405, "only GET here");
        // Looked up before any parsing or database work. The key is the raw target, so a bare path
        // and the same path with "?limit=20" are kept apart. Sharing works because the answer
        // depends on nothing else in the request; only 200 answers are kept.
        if (std::optional<std::string> body = KeptAnswer(req.Target)) {
            HttpResponse res;
            res.Body = std::move(*body);
            return res;
        }
        std::string board = path.substr(12);
        std::optional<int64_t> around;
        // For "all/around/17" the mark is found at 3: the text from 3 + 8 gives player 17, and the
        // resize leaves the board "all".
        const size_t at = board.find("/around/");
        if (at != std::string::npos) {
            around = ParseId(board.substr(at + 8));
            if (!around) return Error(404, "no such player");
            board.resize(at);
        }
        if (!ValidBoardName(board)) return Error(404, "no such board");
        // Unknown parameters are refused rather than ignored, and a cursor makes no sense around a
        // player. It also means such targets never take up room among the kept answers.
        for (const auto& [key, value] : query)
            if (key != "limit" && (key != "after" || around)) return Error(400, "unknown query parameter '" + key + "'");
        auto c = pool_.Acquire();
        if (around) {
            const std::optional<int> limit = Limit(query, 11, 2 * kMostPageEntries + 1);
            if (!limit) return Error(400, "limit is 1 to 201");
            // Half the limit is passed, rounded down: the default 11 gives 5, the largest 201
            // gives 100.
            const std::vector<BoardEntry> entries = BoardAround(*c, board, *around, *limit / 2);
            if (entries.empty()) return Error(404, "the player has no entry on this board");
            HttpResponse res =
                Json(200, {{"board", board}, {"player", *around}, {"entries", EntriesJson(entries)}, {"next", nullptr}});
            Keep(req.Target, res.Body);
            return res;
        }
        const std::optional<int> limit = Limit(query, 20, kMostPageEntries);
        if (!limit) return Error(400, "limit is 1 to 100");
        std::optional<BoardCursor> after;
        if (const auto it = query.find("after"); it != query.end()) {
            after = ParseCursor(it->second);
            if (!after) return Error(400, "a malformed cursor");
        }
        // Asks for one entry more than the page holds, to learn whether another page follows
        // without a second query. With limit 20, 21 entries mean there is more and the extra one
        // is dropped; exactly 20 leave next null.
        std::vector<BoardEntry> entries = BoardPage(*c, board, after, *limit + 1);
        json next = nullptr;
        if (static_cast<int>(entries.size()) > *limit) {
            entries.resize(static_cast<size_t>(*limit));
            const BoardEntry& last = entries.back();
            // Built from the last entry actually sent, not the dropped one, which would otherwise
            // be skipped. The run id tells apart entries with equal score and time.
            next = FormatCursor({last.Score, last.AcceptedMs, last.Run});
        }
        HttpResponse res = Json(200, {{"board", board}, {"entries", EntriesJson(entries)}, {"next", next}});
        Keep(req.Target, res.Body);
        return res;
    }
    return Error(404, "no such API path");
}
