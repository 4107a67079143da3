// The SQLite and PostgreSQL connections, the pool and transactions.
#include "db.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <charconv>
#include <thread>

namespace {

// Statements run through Exec on one of two connection classes, which bind the parameters, gather
// the whole result as text and turn driver errors into the kinds of DbError. DbPool lends these
// connections as leases, and a lease that ends hands its connection back through Release. The
// pool's mutex guards the idle list, the count of unopened connections and the pause after a
// failed open, but is let go during a health check or an open, which can be slow. InTransaction
// sends its own BEGIN, so its connection must not already be in a transaction.
class SqliteConnection final : public DbConnection {
public:
    SqliteConnection(const std::string& path, int busyMs) {
        const int rc = sqlite3_open_v2(path.c_str(), &db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            // SQLite can hand back a handle even when the open fails, and a throwing constructor
            // runs no destructor, so it is closed here, after its message has been copied.
            sqlite3_close(db_);
            db_ = nullptr;
            throw DbError(DbError::Unavailable, "cannot open " + path + ": " + why);
        }
        sqlite3_busy_timeout(db_, busyMs);
        // Fail needs the extended codes to tell a duplicate key from other broken constraints,
        // which share one primary code.
        sqlite3_extended_result_codes(db_, 1);
        Exec("PRAGMA journal_mode=WAL", {});
        // WAL with NORMAL survives the process being killed at any moment;
        // only a power cut can lose the last commits.
        Exec("PRAGMA synchronous=NORMAL", {});
        // SQLite keeps this setting per connection, so each one has to turn it on for itself.
        Exec("PRAGMA foreign_keys=ON", {});
    }
    ~SqliteConnection() override { sqlite3_close(db_); }
    Dialect dialect() const override { return Dialect::Sqlite; }
    bool Healthy() override { return db_ != nullptr; }

    DbRows Exec(const std::string& sql, const std::vector<DbParam>& params) override {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr);
        if (rc != SQLITE_OK) Fail(rc);
        // Frees the statement on every way out, including the throws from Fail below. A failed
        // prepare leaves no statement to free.
        struct Finalize {
            sqlite3_stmt* s;
            ~Finalize() { sqlite3_finalize(s); }
        } finalize{st};
        for (size_t i = 0; i < params.size(); ++i) {
            // SQLite counts parameters from 1, so params[0] fills ?1.
            const int at = static_cast<int>(i + 1);
            const DbParam& p = params[i];
            if (std::holds_alternative<std::nullptr_t>(p)) rc = sqlite3_bind_null(st, at);
            else if (const int64_t* n = std::get_if<int64_t>(&p)) rc = sqlite3_bind_int64(st, at, *n);
            else {
                const std::string& s = std::get<std::string>(p);
                rc = sqlite3_bind_text(st, at, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK) Fail(rc);
        }
        DbRows rows;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const int n = sqlite3_column_count(st);
            DbRow row;
            row.reserve(static_cast<size_t>(n));
            for (int c = 0; c < n; ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_NULL) {
                    row.emplace_back(std::nullopt);
                } else {
                    // The text is fetched before its length, because fetching may convert the
                    // value: an integer 42 becomes "42", and only then is the byte count 2.
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                    row.emplace_back(std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, c))));
                }
            }
            rows.push_back(std::move(row));
        }
        // The loop ends on any code but a row. Anything other than SQLITE_DONE is an error, and
        // the rows gathered so far are dropped.
        if (rc != SQLITE_DONE) Fail(rc);
        return rows;
    }

private:
    [[noreturn]] void Fail(int rc) {
        const std::string why = sqlite3_errmsg(db_);
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) throw DbError(DbError::Conflict, why);
        // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and
        // 517 & 0xff is 5, SQLITE_BUSY.
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) throw DbError(DbError::Unavailable, why);
        throw DbError(DbError::Other, why);
    }
    sqlite3* db_ = nullptr;
};

// "?N" placeholders become PostgreSQL's "$N".
std::string PostgresPlaceholders(const std::string& sql) {
    // Each question mark is replaced, even inside a quoted literal, so the SQL may use it for
    // placeholders only: "a = ?1 AND b = ?2" becomes "a = $1 AND b = $2".
    std::string out = sql;
    for (char& c : out)
        if (c == '?') c = '$';
    return out;
}

class PostgresConnection final : public DbConnection {
public:
    PostgresConnection(const std::string& url, int statementMs) : url_(url), statementMs_(statementMs) { Open(); }
    ~PostgresConnection() override { PQfinish(conn_); }
    Dialect dialect() const override { return Dialect::Postgres; }

    bool Healthy() override {
        // This reads the state libpq last saw and asks the server nothing. A link cut while idle
        // shows up in the next Exec, and the health check after that reopens it.
        if (conn_ && PQstatus(conn_) == CONNECTION_OK) return true;
        try {
            Open();
            return true;
        } catch (const DbError&) {
            return false;
        }
    }

    DbRows Exec(const std::string& sql, const std::vector<DbParam>& params) override {
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) throw DbError(DbError::Unavailable, "no connection to PostgreSQL");
        // Holds the digits of numeric parameters until the call is done. It has its full size from
        // the start, so the pointers kept in values stay valid.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (size_t i = 0; i < params.size(); ++i) {
            if (const int64_t* n = std::get_if<int64_t>(&params[i])) {
                texts[i] = std::to_string(*n);
                values[i] = texts[i].c_str();
            } else if (const std::string* s = std::get_if<std::string>(&params[i])) {
                // A NULL parameter matches neither branch and keeps its null pointer, which libpq
                // sends as SQL NULL.
                values[i] = s->c_str();
            }
        }
        const std::string text = PostgresPlaceholders(sql);
        PGresult* res = PQexecParams(conn_, text.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                                     nullptr, nullptr, 0);
        struct Clear {
            PGresult* r;
            ~Clear() { PQclear(r); }
        } clear{res};
        const ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
            std::string why = PQerrorMessage(conn_);
            while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
            // The link is checked before the SQLSTATE, since a lost connection may leave no code
            // to judge by.
            if (PQstatus(conn_) != CONNECTION_OK) throw DbError(DbError::Unavailable, why);
            const std::string code = state ? state : "";
            if (code == "23505") throw DbError(DbError::Conflict, why);
            // Serialization failures, deadlocks, a statement past its time,
            // a server shutting down: worth answering 503 and trying later.
            if (code == "40001" || code == "40P01" || code == "57014" || code.rfind("57P", 0) == 0 ||
                code.rfind("08", 0) == 0)
                throw DbError(DbError::Unavailable, why);
            throw DbError(DbError::Other, why);
        }
        DbRows rows;
        const int n = PQntuples(res), cols = PQnfields(res);
        rows.reserve(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r) {
            DbRow row;
            for (int c = 0; c < cols; ++c) {
                if (PQgetisnull(res, r, c)) row.emplace_back(std::nullopt);
                else row.emplace_back(std::string(PQgetvalue(res, r, c), static_cast<size_t>(PQgetlength(res, r, c))));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    void Open() {
        PQfinish(conn_);
        conn_ = nullptr;
        // The URL's own settings, and time limits of ours: no connect and no
        // statement waits for ever.
        const std::string timeout = std::to_string(statementMs_);
        // Both limits are in milliseconds: 5000 gives "-c statement_timeout=5000 -c
        // lock_timeout=5000".
        const std::string options = "-c statement_timeout=" + timeout + " -c lock_timeout=" + timeout;
        const char* keys[] = {"dbname", "connect_timeout", "options", "keepalives_idle", "keepalives_interval",
                              "keepalives_count", nullptr};
        const char* vals[] = {url_.c_str(), "3", options.c_str(), "10", "5", "3", nullptr};
        // The final 1 lets libpq read the URL out of dbname. Keys listed after it win over the
        // same settings in the URL.
        conn_ = PQconnectdbParams(keys, vals, 1);
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            std::string why = conn_ ? PQerrorMessage(conn_) : "out of memory";
            while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
            // Clearing the pointer after this keeps a later Exec or Open from touching a freed
            // connection.
            PQfinish(conn_);
            conn_ = nullptr;
            throw DbError(DbError::Unavailable, "cannot connect to PostgreSQL: " + why);
        }
        PGresult* r = PQexec(conn_, "SET client_min_messages TO warning");
        PQclear(r);
    }
    std::string url_;
    int statementMs_;
    PGconn* conn_ = nullptr;
};

}  // namespace

std::unique_ptr<DbConnection> OpenSqlite(const std::string& path, int busyMs) {
    return std::make_unique<SqliteConnection>(path, busyMs);
}

std::unique_ptr<DbConnection> OpenPostgres(const std::string& url, int statementMs) {
    return std::make_unique<PostgresConnection>(url, statementMs);
}

DbPool::DbPool(Dialect dialect, Factory factory, int size, int waitMs)
    : dialect_(dialect), factory_(std::move(factory)), waitMs_(waitMs), unopened_(size) {}

DbPool::Lease DbPool::Acquire() {
    std::unique_lock lock(mutex_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs_);
    while (idle_.empty() && unopened_ == 0) {
        // A wake-up may find the connection already taken, so the condition is tested again, and
        // one freed just at the deadline is still used.
        if (freed_.wait_until(lock, deadline) == std::cv_status::timeout && idle_.empty() && unopened_ == 0)
            throw DbError(DbError::Unavailable, "every database connection is busy");
    }
    std::unique_ptr<DbConnection> c;
    if (!idle_.empty()) {
        c = std::move(idle_.back());
        idle_.pop_back();
        // Healthy may reconnect, so the lock is released to let other threads take or return
        // connections meanwhile.
        lock.unlock();
        if (!c->Healthy()) {
            lock.lock();
            // Even a broken connection goes back to the list. Otherwise the pool would shrink by
            // one for good, and the next caller can try to reopen it.
            idle_.push_back(std::move(c));
            freed_.notify_one();
            throw DbError(DbError::Unavailable, "the database cannot be reached");
        }
        return Lease(*this, std::move(c));
    }
    if (std::chrono::steady_clock::now() < openRefusedUntil_)
        throw DbError(DbError::Unavailable, "the database cannot be reached");
    // The place is claimed before unlocking, so two threads cannot both open the last one. A
    // failed open gives it back below.
    --unopened_;
    lock.unlock();
    try {
        c = factory_();
    } catch (...) {
        lock.lock();
        ++unopened_;
        openRefusedUntil_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        freed_.notify_one();
        throw;
    }
    return Lease(*this, std::move(c));
}

void DbPool::Release(std::unique_ptr<DbConnection> c) {
    std::lock_guard lock(mutex_);
    // Returned in whatever state it is in; Acquire checks its health before lending it again.
    idle_.push_back(std::move(c));
    freed_.notify_one();
}

void InTransaction(DbConnection& c, const std::function<void()>& body) {
    // Outside the try block: if BEGIN fails, there is nothing to roll back.
    c.Exec(c.dialect() == Dialect::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
    try {
        body();
        // Inside the try block, so a failed COMMIT is rolled back too and the connection does not
        // return to the pool in an open transaction.
        c.Exec("COMMIT");
    } catch (...) {
        try {
            // An error from the rollback itself is swallowed, so the caller sees the first failure
            // and its kind.
            c.Exec("ROLLBACK");
        } catch (...) {
        }
        throw;
    }
}

int64_t AsInt(const std::optional<std::string>& v) {
    if (!v) return 0;
    int64_t n = 0;
    // Parsing stops at the first character that is not part of the number: "12ab" gives 12. Text
    // with no leading number, or a value too large for 64 bits, leaves 0, the same answer as for
    // NULL.
    std::from_chars(v->data(), v->data() + v->size(), n);
    return n;
}
