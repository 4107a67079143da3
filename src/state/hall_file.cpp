// The hall's files in memory and in a directory. In a directory every call
// works relative to the directory's descriptor; while a change runs under
// the lock, it is the locked descriptor, so the directory cannot be swapped
// under the change halfway through.
#include "state/hall_files.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "state/careful_file.h"
#include "state/hiscore_file.h"

HallFileRead MemoryHallFiles::Read(const std::string& name, size_t most) {
    HallFileRead r;
    const auto it = Files.find(name);
    if (it == Files.end()) return r;
    if (it->second.size() > most) {
        r.kind = HallFileRead::Unreadable;
        r.Why = "larger than " + std::to_string(most) + " bytes";
        return r;
    }
    r.kind = HallFileRead::Read;
    r.Bytes = it->second;
    return r;
}

std::vector<std::string> MemoryHallFiles::Names(const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : Files)
        if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    return names;
}

namespace {

// Names the hall uses are its own plain words: nothing that leaves the directory.
bool PlainName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name[0] == '.') return false;
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) return false;
    return true;
}

}  // namespace

bool DirHallFiles::WithLock(const std::function<void()>& change, std::string& why) {
    careful::Fd dirFd(careful::OpenDir(dir_));
    if (!dirFd.Ok() && errno == ENOENT) {
        careful::MakeDirs(dir_);
        dirFd.fd = careful::OpenDir(dir_);
    }
    if (!dirFd.Ok()) {
        why = "cannot open the directory: " + careful::ErrnoText(errno);
        return false;
    }
    if (!careful::TakeLock(dirFd.fd)) {
        why = "cannot lock the directory: " + careful::ErrnoText(errno);
        return false;
    }
    lockedFd_ = dirFd.fd;
    change();
    // Make the renames durable: after a power cut the directory shows the
    // old files or the new ones.
    ::fsync(dirFd.fd);
    lockedFd_ = -1;
    return true;
}

HallFileRead DirHallFiles::Read(const std::string& name, size_t most) {
    HallFileRead r;
    careful::Fd own(lockedFd_ >= 0 ? -1 : careful::OpenDir(dir_));
    const int dirFd = lockedFd_ >= 0 ? lockedFd_ : own.fd;
    if (dirFd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return r;  // made at the first save
        r.kind = HallFileRead::Unreadable;
        r.Why = "cannot open its directory: " + careful::ErrnoText(errno);
        return r;
    }
    if (!PlainName(name)) {
        r.kind = HallFileRead::Unreadable;
        r.Why = "not a name of the hall";
        return r;
    }
    careful::FileRead f = careful::ReadFileAt(dirFd, name.c_str(), most);
    if (f.kind == careful::FileRead::Missing) return r;
    if (f.kind == careful::FileRead::Unreadable || f.TooLong) {
        r.kind = HallFileRead::Unreadable;
        r.Why = f.TooLong ? "larger than " + std::to_string(most) + " bytes" : f.Why;
        return r;
    }
    r.kind = HallFileRead::Read;
    r.Bytes = std::move(f.Bytes);
    return r;
}

std::string DirHallFiles::Write(const std::string& name, const std::string& bytes) {
    if (lockedFd_ < 0) return "written only under the lock";
    if (!PlainName(name)) return "not a name of the hall";
    const std::string prefix = name + ".tmp";
    return careful::WriteReplacing(lockedFd_, name.c_str(), prefix.c_str(), bytes, RandomTempFileName,
                                   std::strlen(kHiScoreTempPrefix));
}

void DirHallFiles::Remove(const std::string& name) {
    if (lockedFd_ >= 0 && PlainName(name)) ::unlinkat(lockedFd_, name.c_str(), 0);
}

std::vector<std::string> DirHallFiles::Names(const std::string& prefix) {
    careful::Fd own(lockedFd_ >= 0 ? -1 : careful::OpenDir(dir_));
    const int dirFd = lockedFd_ >= 0 ? lockedFd_ : own.fd;
    if (dirFd < 0) return {};
    return careful::NamesWithPrefix(dirFd, prefix.c_str());
}

std::string DirHallFiles::Where(const std::string& name) const {
    if (dir_.empty() || dir_.back() == '/') return dir_ + name;
    return dir_ + "/" + name;
}
