// Starts and stops the test's own dorb-board.
#include "board_server.h"

#include <QFile>
#include <QThread>
#include <QElapsedTimer>

#include <sqlite3.h>
#include <unistd.h>

// Runs the board program as a child process, with its port file, log and data in one scratch
// folder. Start chooses a port and StartOn waits for the port file to appear. port_ then stays set
// through Stop, so a later Start reuses the same port and data. Sql opens the database file
// itself, without going through the process.
bool BoardServer::Available() {
#ifdef DORB_BOARD_PROGRAM
    return QFile::exists(DORB_BOARD_PROGRAM);
#else
    return false;
#endif
}

BoardServer::BoardServer() = default;

BoardServer::~BoardServer() { Stop(); }

QString BoardServer::Log() const {
    QFile f(dir_.filePath("board.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool BoardServer::Start() {
    if (port_ != 0) {
        // The same port again: the game's settings name it. A port just let
        // go may take a moment to be free.
        for (int i = 0; i < 50; ++i) {
            if (StartOn(port_)) return true;
            QThread::msleep(100);
        }
        return false;
    }
    // Process id 12345 gives 45: ports 18845 to 18899 are tried first, then 18800 to 18844.
    const int first = static_cast<int>(getpid() % 100);
    for (int i = 0; i < 100; ++i)
        if (StartOn(18800 + (first + i) % 100)) return true;
    return false;
}

bool BoardServer::StartOn(int port) {
#ifdef DORB_BOARD_PROGRAM
    const QString portFile = dir_.filePath("port");
    // A port file left by the last run would end the wait below before the new process is ready.
    QFile::remove(portFile);
    proc_.setStandardOutputFile(dir_.filePath("board.log"), QIODevice::Append);
    proc_.setStandardErrorFile(dir_.filePath("board.log"), QIODevice::Append);
    proc_.start(DORB_BOARD_PROGRAM,
                {"--data", dir_.filePath("data"), "--listen", QString("127.0.0.1:%1").arg(port), "--port-file",
                 portFile, "--request-seconds", "5", "--rate-address", "100000", "--rate-token", "100000",
                 "--workers", "2"});
    if (!proc_.waitForStarted(10000)) return false;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000) {
        if (QFile::exists(portFile)) {
            port_ = port;
            return true;
        }
        // Also serves as the 20 ms pause between looks for the port file.
        if (proc_.waitForFinished(20)) return false;  // the port was taken
    }
    proc_.kill();
    proc_.waitForFinished();
#else
    (void)port;
#endif
    return false;
}

void BoardServer::Stop() {
    if (proc_.state() == QProcess::NotRunning) return;
    proc_.terminate();
    if (!proc_.waitForFinished(10000)) {
        proc_.kill();
        proc_.waitForFinished();
    }
}

// nullopt means the open or the prepare failed; a NULL column, or a step that yields no row such
// as an UPDATE, gives an empty string.
std::optional<std::string> BoardServer::Sql(const std::string& statement) const {
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(dir_.filePath("data/board.sqlite3"));
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it must still be closed.
        sqlite3_close(db);
        return std::nullopt;
    }
    // A running board may hold the lock, so wait up to ten seconds for it.
    sqlite3_busy_timeout(db, 10000);
    sqlite3_stmt* st = nullptr;
    std::optional<std::string> out;
    if (sqlite3_prepare_v2(db, statement.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        if (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
        } else {
            out = "";
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

void BoardServer::AgeTickets(int seconds) const {
    // 600 seconds takes 600000 from issued_ms; the LL keeps the product in 64 bits.
    Sql("UPDATE tickets SET issued_ms = issued_ms - " + std::to_string(seconds * 1000LL));
}
