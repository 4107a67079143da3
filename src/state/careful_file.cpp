// The careful file calls: bounded reads that never follow a link, the
// directory's lock, and replacing a file through a synced temporary one.
#include "state/careful_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace careful {
namespace {

// A save holds the lock for a few milliseconds; a copy of the game stopped
// in the middle of one must not freeze this one for good.
constexpr int kLockTries = 500;
constexpr long kLockRetryNs = 10 * 1000 * 1000;
constexpr int kTempNameTries = 16;

// Reads until end of file or more than most bytes; false on a read error.
bool ReadSome(int fd, std::string& bytes, int& error, size_t most) {
    bytes.clear();
    char buffer[4096];
    while (bytes.size() <= most) {
        const size_t want = std::min(sizeof buffer, most + 1 - bytes.size());
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            return false;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

FileRead Unreadable(std::string why) {
    FileRead r;
    r.kind = FileRead::Unreadable;
    r.Why = std::move(why);
    return r;
}

}  // namespace

Fd::~Fd() {
    if (fd >= 0) ::close(fd);
}

std::string ErrnoText(int error) { return std::strerror(error); }

void MakeDirs(const std::string& dir) {
    for (size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        const std::string part = dir.substr(0, slash);
        if (!part.empty()) ::mkdir(part.c_str(), 0700);
        if (slash == std::string::npos) break;
    }
}

int OpenDir(const std::string& dir) {
    return ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

FileRead ReadFileAt(int dirFd, const char* name, size_t most) {
    // O_NONBLOCK: opening a FIFO or a device must not wait for a writer.
    const Fd fd(::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!fd.Ok()) {
        if (errno == ENOENT) return {};
        if (errno == ELOOP) return Unreadable("it is a symbolic link");
        return Unreadable(ErrnoText(errno));
    }
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0) return Unreadable(ErrnoText(errno));
    if (S_ISDIR(st.st_mode)) return Unreadable("it is a directory");
    if (!S_ISREG(st.st_mode)) return Unreadable("it is not a regular file");
    FileRead r;
    int error = 0;
    if (!ReadSome(fd.fd, r.Bytes, error, most)) return Unreadable(ErrnoText(error));
    r.kind = FileRead::Read;
    r.TooLong = r.Bytes.size() > most;
    return r;
}

bool TakeLock(int dirFd) {
    for (int i = 0; i < kLockTries; ++i) {
        if (::flock(dirFd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        const timespec pause{0, kLockRetryNs};
        ::nanosleep(&pause, nullptr);
    }
    errno = EWOULDBLOCK;
    return false;
}

std::string WriteReplacing(int dirFd, const char* name, const char* prefix, const std::string& bytes,
                           const TempNamer& namer, size_t namerPrefixLength) {
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < kTempNameTries && fd < 0; ++attempt) {
        const std::string named = namer(attempt);
        temp = prefix + (named.size() >= namerPrefixLength ? named.substr(namerPrefixLength) : named);
        // O_EXCL with O_CREAT never opens an existing name, link or not.
        fd = ::openat(dirFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return "cannot create a temporary file: " + ErrnoText(errno);
    int error = 0;
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::renameat(dirFd, temp.c_str(), dirFd, name) != 0) error = errno;
    if (error == 0) return {};
    ::unlinkat(dirFd, temp.c_str(), 0);
    return ErrnoText(error);
}

std::vector<std::string> NamesWithPrefix(int dirFd, const char* prefix) {
    std::vector<std::string> names;
    const int copy = ::dup(dirFd);
    if (copy < 0) return names;
    DIR* d = ::fdopendir(copy);
    if (!d) {
        ::close(copy);
        return names;
    }
    // readdir shares the descriptor's position with dirFd: start at the top.
    ::rewinddir(d);
    const size_t length = std::strlen(prefix);
    while (const dirent* e = ::readdir(d))
        if (std::strncmp(e->d_name, prefix, length) == 0) names.emplace_back(e->d_name);
    ::closedir(d);
    return names;
}

}  // namespace careful
