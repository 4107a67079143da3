// The board's two stores behind one small interface: a connection runs SQL
// with bound parameters and returns rows of text, and a pool hands out
// connections with a time limit. SQL is written once with numbered
// placeholders (?1, ?2, ...), which the PostgreSQL connection turns into
// $1, $2; the few words that differ between the two dialects come from
// Dialect (ids, the claim's row lock).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

enum class Dialect { Sqlite, Postgres };

// A bound parameter: a number, a text or NULL. Nothing from outside is ever
// pasted into SQL text; it travels as one of these.
using DbParam = std::variant<std::nullptr_t, int64_t, std::string>;
using DbRow = std::vector<std::optional<std::string>>;
using DbRows = std::vector<DbRow>;

struct DbError : std::runtime_error {
    enum Kind {
        Unavailable,  // the database cannot be reached (or is busy past the wait): 503
        Conflict,     // a unique key already holds this value
        Other,
    } kind;
    DbError(Kind k, const std::string& what) : std::runtime_error(what), kind(k) {}
};

class DbConnection {
public:
    virtual ~DbConnection() = default;
    virtual Dialect dialect() const = 0;
    // Runs one statement; throws DbError.
    virtual DbRows Exec(const std::string& sql, const std::vector<DbParam>& params = {}) = 0;
    // Whether the connection is usable; a broken PostgreSQL link is reopened here.
    virtual bool Healthy() = 0;
};

// SQLite in WAL mode at path, waiting at most busyMs for another writer.
std::unique_ptr<DbConnection> OpenSqlite(const std::string& path, int busyMs);
// PostgreSQL from a postgresql:// URL; each statement has a time limit.
std::unique_ptr<DbConnection> OpenPostgres(const std::string& url, int statementMs);

// A fixed number of connections, opened on first use. Acquire waits at most
// waitMs for a free one and throws DbError::Unavailable after that.
class DbPool {
public:
    using Factory = std::function<std::unique_ptr<DbConnection>()>;
    DbPool(Dialect dialect, Factory factory, int size, int waitMs);
    Dialect dialect() const { return dialect_; }

    class Lease {
    public:
        Lease(DbPool& pool, std::unique_ptr<DbConnection> c) : pool_(&pool), conn_(std::move(c)) {}
        Lease(Lease&& o) noexcept : pool_(o.pool_), conn_(std::move(o.conn_)) {}
        Lease(const Lease&) = delete;
        ~Lease() {
            if (conn_) pool_->Release(std::move(conn_));
        }
        DbConnection& operator*() { return *conn_; }
        DbConnection* operator->() { return conn_.get(); }

    private:
        DbPool* pool_;
        std::unique_ptr<DbConnection> conn_;
    };
    Lease Acquire();

private:
    void Release(std::unique_ptr<DbConnection> c);
    Dialect dialect_;
    Factory factory_;
    int waitMs_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<DbConnection>> idle_;
    int unopened_;
    // After a failed open, further opens fail at once for a moment, so a
    // stopped database costs requests no connect time each.
    std::chrono::steady_clock::time_point openRefusedUntil_{};
};

// Runs body inside a transaction (BEGIN IMMEDIATE on SQLite, so writers
// queue at the start instead of failing at commit), committing on return
// and rolling back on a throw.
void InTransaction(DbConnection& c, const std::function<void()>& body);

// Helpers for reading a row's text as a number.
int64_t AsInt(const std::optional<std::string>& v);
