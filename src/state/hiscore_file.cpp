// Reading and saving "Hiscore.dat" with POSIX calls, every name taken
// relative to one open directory so that the directory cannot change under a
// save halfway through.
#include "state/hiscore_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include "state/careful_file.h"

namespace {

using careful::ErrnoText;
using careful::Fd;
using careful::OpenDir;

// A real file is a dozen bytes; a longer one is damaged, whatever follows.
constexpr size_t kMostBytesRead = 64;

HiScoreFileState Unreadable(std::string why) {
    HiScoreFileState s;
    s.kind = HiScoreFileState::Unreadable;
    s.Why = std::move(why);
    return s;
}

HiScoreFileState ReadAt(int dirFd) {
    const careful::FileRead r = careful::ReadFileAt(dirFd, kHiScoreFileName, kMostBytesRead);
    if (r.kind == careful::FileRead::Missing) return {};
    if (r.kind == careful::FileRead::Unreadable) return Unreadable(r.Why);
    HiScoreFileState s;
    s.kind = HiScoreFileState::Read;
    s.Score = r.TooLong ? 0 : DecodeHiScore(r.Bytes);
    return s;
}

HiScoreSaveResult Result(HiScoreSaveResult::Kind kind, std::string why = {}) {
    HiScoreSaveResult r;
    r.kind = kind;
    r.Why = std::move(why);
    return r;
}

std::string WriteReplacing(int dirFd, const char* name, const char* prefix, const std::string& bytes,
                           const TempFileNamer& namer) {
    return careful::WriteReplacing(dirFd, name, prefix, bytes, namer, std::strlen(kHiScoreTempPrefix));
}

// Removes temporary files that saves cut short left behind. Called under the
// lock, when no other save can have one open. unlinkat removes a link
// itself, never what it points to.
void RemoveLeftoverTemps(int dirFd) {
    for (const char* prefix : {kHiScoreTempPrefix, kBestRunTempPrefix})
        for (const std::string& name : careful::NamesWithPrefix(dirFd, prefix)) ::unlinkat(dirFd, name.c_str(), 0);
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
    careful::FileRead r = careful::ReadFileAt(dirFd.fd, kBestRunFileName, kMostBestRunBytes);
    if (r.kind != careful::FileRead::Read || r.TooLong) return {};
    return std::move(r.Bytes);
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
        careful::MakeDirs(dir);
        dirFd.fd = OpenDir(dir);
    }
    if (!dirFd.Ok()) return Result(R::Failed, "cannot open the directory: " + ErrnoText(errno));

    // The directory itself is the lock: every copy of the game opens it, and
    // no name in it can be taken over by a link or a FIFO.
    if (!careful::TakeLock(dirFd.fd)) return Result(R::Failed, "cannot lock the directory: " + ErrnoText(errno));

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
