// Reading and saving "Hiscore.dat" with POSIX calls, every name taken
// relative to one open directory so that the directory cannot change under a
// save halfway through.
#include "state/hiscore_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A real file is a dozen bytes; a longer one is damaged, whatever follows.
constexpr size_t kMostBytesRead = 64;
// A save holds the lock for a few milliseconds; a copy of the game stopped
// in the middle of one must not freeze this one for good.
constexpr int kLockTries = 500;
constexpr long kLockRetryNs = 10 * 1000 * 1000;
constexpr int kTempNameTries = 16;

std::string ErrnoText(int error) { return std::strerror(error); }

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    bool Ok() const { return fd >= 0; }
};

// Makes dir and its missing parents (0700, as the user's data directories
// are made), leaving existing ones alone.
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

HiScoreFileState Unreadable(std::string why) {
    HiScoreFileState s;
    s.kind = HiScoreFileState::Unreadable;
    s.Why = std::move(why);
    return s;
}

// Reads until end of file or more than most bytes; false on a read error.
bool ReadSome(int fd, std::string& bytes, int& error, size_t most = kMostBytesRead) {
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

HiScoreFileState ReadAt(int dirFd) {
    // O_NONBLOCK: opening a FIFO or a device must not wait for a writer.
    const Fd fd(::openat(dirFd, kHiScoreFileName,
                         O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!fd.Ok()) {
        if (errno == ENOENT) return {};
        if (errno == ELOOP) return Unreadable("it is a symbolic link");
        return Unreadable(ErrnoText(errno));
    }
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0) return Unreadable(ErrnoText(errno));
    if (S_ISDIR(st.st_mode)) return Unreadable("it is a directory");
    if (!S_ISREG(st.st_mode)) return Unreadable("it is not a regular file");
    std::string bytes;
    int error = 0;
    if (!ReadSome(fd.fd, bytes, error)) return Unreadable(ErrnoText(error));
    HiScoreFileState s;
    s.kind = HiScoreFileState::Read;
    s.Score = bytes.size() > kMostBytesRead ? 0 : DecodeHiScore(bytes);
    return s;
}

HiScoreSaveResult Result(HiScoreSaveResult::Kind kind, std::string why = {}) {
    HiScoreSaveResult r;
    r.kind = kind;
    r.Why = std::move(why);
    return r;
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

// Waits a little while for the lock another copy of the game may hold.
bool TakeLock(int fd) {
    for (int i = 0; i < kLockTries; ++i) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        const timespec pause{0, kLockRetryNs};
        ::nanosleep(&pause, nullptr);
    }
    errno = EWOULDBLOCK;
    return false;
}

// Writes bytes as name through a fresh temporary file (prefix + the namer's
// unique ending), synced and renamed; empty or what went wrong.
std::string WriteReplacing(int dirFd, const char* name, const char* prefix, const std::string& bytes,
                   const TempFileNamer& namer) {
    std::string temp;
    int fd = -1;
    const size_t namerPrefix = std::strlen(kHiScoreTempPrefix);
    for (int attempt = 0; attempt < kTempNameTries && fd < 0; ++attempt) {
        const std::string named = namer(attempt);
        temp = prefix + (named.size() >= namerPrefix ? named.substr(namerPrefix) : named);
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

// Removes temporary files that saves cut short left behind. Called under the
// lock, when no other save can have one open. unlinkat removes a link
// itself, never what it points to.
void RemoveLeftoverTemps(int dirFd) {
    const int copy = ::dup(dirFd);
    if (copy < 0) return;
    DIR* d = ::fdopendir(copy);
    if (!d) {
        ::close(copy);
        return;
    }
    const size_t prefixLength = std::strlen(kHiScoreTempPrefix);
    const size_t runPrefixLength = std::strlen(kBestRunTempPrefix);
    while (const dirent* e = ::readdir(d)) {
        if (std::strncmp(e->d_name, kHiScoreTempPrefix, prefixLength) == 0 ||
            std::strncmp(e->d_name, kBestRunTempPrefix, runPrefixLength) == 0)
            ::unlinkat(dirFd, e->d_name, 0);
    }
    ::closedir(d);
}

}  // namespace

HiScoreFileState ReadHiScoreFile(const std::string& dir) {
    const Fd dirFd(OpenDir(dir));
    if (!dirFd.Ok()) {
        // No directory (yet): the data directory is made at the first save.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return Unreadable("cannot open its directory: " + ErrnoText(errno));
    }
    return ReadAt(dirFd.fd);
}

std::string ReadBestRunFile(const std::string& dir) {
    const Fd dirFd(OpenDir(dir));
    if (!dirFd.Ok()) return {};
    const Fd fd(::openat(dirFd.fd, kBestRunFileName, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (!fd.Ok() || ::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode)) return {};
    std::string bytes;
    int error = 0;
    if (!ReadSome(fd.fd, bytes, error, kMostBestRunBytes) || bytes.size() > kMostBestRunBytes) return {};
    return bytes;
}

std::string RandomTempFileName(int attempt) {
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits))
        bits = (static_cast<uint64_t>(::getpid()) << 32) ^ static_cast<uint64_t>(::clock()) ^
               static_cast<uint64_t>(attempt) * 0x9E3779B97F4A7C15ULL;
    char ending[24];
    std::snprintf(ending, sizeof ending, ".%016llx", static_cast<unsigned long long>(bits));
    return std::string(kHiScoreTempPrefix) + ending;
}

HiScoreSaveResult WriteHiScoreFile(const std::string& dir, int32_t value, const TempFileNamer& namer,
                                   const std::string& run) {
    using R = HiScoreSaveResult;
    Fd dirFd(OpenDir(dir));
    if (!dirFd.Ok() && errno == ENOENT) {
        MakeDirs(dir);
        dirFd.fd = OpenDir(dir);
    }
    if (!dirFd.Ok()) return Result(R::Failed, "cannot open the directory: " + ErrnoText(errno));

    // The directory itself is the lock: every copy of the game opens it, and
    // no name in it can be taken over by a link or a FIFO.
    if (!TakeLock(dirFd.fd)) return Result(R::Failed, "cannot lock the directory: " + ErrnoText(errno));

    // Another copy of the game may have saved since this one started.
    const HiScoreFileState now = ReadAt(dirFd.fd);
    if (now.kind == HiScoreFileState::Unreadable) return Result(R::Unreadable, now.Why);
    if (now.kind == HiScoreFileState::Read && now.Score >= value) return Result(R::KeptHigher);

    // The run first: after a crash between the two renames the kept run ends
    // with a higher score than the kept one, and readers leave it unused.
    // A run that cannot be written (or none) leaves no older run behind.
    if (run.empty() || !WriteReplacing(dirFd.fd, kBestRunFileName, kBestRunTempPrefix, run, namer).empty())
        ::unlinkat(dirFd.fd, kBestRunFileName, 0);
    const std::string why =
        WriteReplacing(dirFd.fd, kHiScoreFileName, kHiScoreTempPrefix, EncodeHiScore(value), namer);
    if (!why.empty()) return Result(R::Failed, why);
    // Make the rename itself durable: after a power cut the directory shows
    // the old file or the new one, never neither.
    ::fsync(dirFd.fd);
    RemoveLeftoverTemps(dirFd.fd);
    ::unlinkat(dirFd.fd, kOldHiScoreLockName, 0);
    return Result(R::Written);
}

WarnFunction WarnOnStderr(const std::string& program) {
    return [program](const std::string& line) { std::fprintf(stderr, "%s: %s\n", program.c_str(), line.c_str()); };
}

HiScoreFileStore::HiScoreFileStore(std::string dir, WarnFunction warn)
    : dir_(std::move(dir)), warn_(std::move(warn)) {}

std::string HiScoreFileStore::Path() const {
    if (dir_.empty() || dir_.back() == '/') return dir_ + kHiScoreFileName;
    return dir_ + "/" + kHiScoreFileName;
}

int32_t HiScoreFileStore::Load() {
    const HiScoreFileState s = ReadHiScoreFile(dir_);
    if (s.kind == HiScoreFileState::Unreadable) {
        maySave_ = false;
        warn_("cannot read the best score in " + Path() + " (" + s.Why +
              "); playing on without saving it");
        return 0;
    }
    return s.Score;
}

std::string HiScoreFileStore::LoadBestRun() { return maySave_ ? ReadBestRunFile(dir_) : std::string(); }

void HiScoreFileStore::SaveBestWithRun(int32_t best, const std::string& run) {
    if (!maySave_) return;
    const HiScoreSaveResult r = WriteHiScoreFile(dir_, best, RandomTempFileName, run);
    if (r.kind == HiScoreSaveResult::Unreadable) {
        maySave_ = false;
        warn_("cannot read " + Path() + " (" + r.Why + "); it is left as it is and the best score is not saved");
    } else if (r.kind == HiScoreSaveResult::Failed && !saveFailureTold_) {
        saveFailureTold_ = true;
        warn_("cannot save the best score in " + Path() + " (" + r.Why + "); it is kept until the game ends");
    }
}
