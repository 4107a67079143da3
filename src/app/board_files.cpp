// The board's files: POSIX calls rather than QSaveFile, so the temporary
// file is created with mode 0600 and the token is never on disk where
// another user could read it, not even for a moment.
#include "app/board_files.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Keeps each of the board's two texts in a file of its own. Write fills a temporary file, flushes
// it and renames it over the old one, so Read finds either the earlier text or the new one, not a
// mixture. BoardFiles chooses between this and a keep in memory.
constexpr qint64 kMostFileBytes = 64 * 1024 * 1024;

class BoardFileKeep : public BoardKeep {
public:
    explicit BoardFileKeep(const QString& folder) : folder_(folder) {}

    // A file that cannot be opened gives nullopt, and so does a symbolic link; one that opens but
    // is not a regular file, or is larger than kMostFileBytes, gives an empty string.
    std::optional<std::string> Read(BoardKept what) override {
        const QByteArray path = QFile::encodeName(QDir(folder_).filePath(BoardFileName(what)));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return std::nullopt;
        struct stat st {};
        std::string text;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMostFileBytes) {
            // A file left readable by others (copied in by hand) is closed up.
            if ((st.st_mode & 077) != 0) fchmod(fd, 0600);
            text.resize(static_cast<size_t>(st.st_size));
            size_t got = 0;
            // One read may deliver less than asked, so the next goes on from got; if the file ends
            // early, the resize below drops the unfilled tail.
            while (got < text.size()) {
                const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
                if (n <= 0) break;
                got += static_cast<size_t>(n);
            }
            text.resize(got);
        }
        ::close(fd);
        return text;
    }

    bool Write(BoardKept what, const std::string& text) override {
        QDir().mkpath(folder_);
        const QString name = BoardFileName(what);
        const QByteArray path = QFile::encodeName(QDir(folder_).filePath(name));
        const QByteArray temp = QFile::encodeName(QDir(folder_).filePath("." + name + ".new"));
        ::unlink(temp.constData());
        // O_EXCL fails on a name that exists, so a leftover temporary file has to be unlinked
        // first.
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return Warn(name);
        size_t put = 0;
        while (put < text.size()) {
            const ssize_t n = ::write(fd, text.data() + put, text.size() - put);
            if (n <= 0) break;
            put += static_cast<size_t>(n);
        }
        // Synced before the rename, so the final name is not given to text still on its way to the
        // disk.
        const bool ok = put == text.size() && ::fsync(fd) == 0;
        ::close(fd);
        if (!ok || ::rename(temp.constData(), path.constData()) != 0) {
            ::unlink(temp.constData());
            return Warn(name);
        }
        warned_ = false;
        return true;
    }

private:
    // Prints only the first failure in a row, as a successful Write resets warned_. Returns false
    // so Write can pass it straight on.
    bool Warn(const QString& name) {
        if (!warned_)
            std::fprintf(stderr, "dorb-tumbo: cannot write %s in %s\n", name.toLocal8Bit().constData(),
                         QDir::toNativeSeparators(folder_).toLocal8Bit().constData());
        warned_ = true;
        return false;
    }

    QString folder_;
    bool warned_ = false;
};

}  // namespace

QString BoardFileName(BoardKept what) {
    return what == BoardKept::Player ? QStringLiteral("board-player.json") : QStringLiteral("board-games.json");
}

std::unique_ptr<BoardKeep> BoardFiles(const QString& folder) {
    if (folder.isEmpty()) return std::make_unique<MemoryBoardKeep>();
    return std::make_unique<BoardFileKeep>(folder);
}
