// A real dorb-board for the Qt tests: started on 127.0.0.1 at a port of the
// ranked tests' range (18800-18899, the first free one from a place picked
// by the process id), its data (SQLite) in a scratch folder, stopped and
// started again on the same port and data, and changed directly in its
// store where a test must not wait a game's real playing time.
#pragma once

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>
#include <string>

class BoardServer {
public:
    // False (with why) when dorb-board is not built here.
    static bool Available();
    BoardServer();
    ~BoardServer();

    bool Start();  // on the port of the first start, or a free one
    void Stop();   // SIGTERM, then waits
    bool Running() const { return proc_.state() == QProcess::Running; }
    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    QString Log() const;

    // One statement on the board's SQLite file; the first column of the
    // first row, if any.
    std::optional<std::string> Sql(const std::string& statement) const;
    // Moves every ticket's issue time back, as if its game took that long.
    void AgeTickets(int seconds) const;

private:
    bool StartOn(int port);
    QTemporaryDir dir_;
    QProcess proc_;
    int port_ = 0;
};
