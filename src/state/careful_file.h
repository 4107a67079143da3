// The careful way this game keeps its files in its data directory, shared by
// the best score (hiscore_file.*) and the hall of fame (hall_file.*): every
// name is taken relative to one open directory, nothing is read through a
// link or from anything but a regular file, reads are bounded and never
// block, and a file is replaced only by a fresh temporary file created
// exclusively, synced and renamed over it, under an exclusive lock on the
// directory itself (an flock on its descriptor, shared by every copy of the
// game, so there is no lock file whose name anyone could take).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace careful {

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd();
    bool Ok() const { return fd >= 0; }
};

std::string ErrnoText(int error);

// Makes dir and its missing parents (0700, as the user's data directories
// are made), leaving existing ones alone.
void MakeDirs(const std::string& dir);
// Opens a directory for the calls below ("" is the working directory).
int OpenDir(const std::string& dir);

// What is found at a name.
struct FileRead {
    enum Kind {
        Missing,     // nothing there
        Read,        // a regular file: Bytes holds it (more than most bytes: TooLong)
        Unreadable,  // something that cannot be read as the file: Why says what
    } kind = Missing;
    std::string Bytes;
    bool TooLong = false;
    std::string Why;
};

// Reads name in the directory: a regular file only, never through a link,
// never waiting on a FIFO or a device; at most most + 1 bytes.
FileRead ReadFileAt(int dirFd, const char* name, size_t most);

// Waits a little while (a few seconds at most) for the directory's lock
// another copy of the game may hold; false with errno set when it cannot.
bool TakeLock(int dirFd);

// Names to try for a temporary file, attempt 0, 1, ...: what follows the
// first prefixLength characters becomes the unique ending of prefix.
using TempNamer = std::function<std::string(int attempt)>;

// Writes bytes as name through a fresh temporary file (prefix + the namer's
// unique ending), synced and renamed over name; empty, or what went wrong.
std::string WriteReplacing(int dirFd, const char* name, const char* prefix, const std::string& bytes,
                           const TempNamer& namer, size_t namerPrefixLength);

// The names in the directory that begin with prefix.
std::vector<std::string> NamesWithPrefix(int dirFd, const char* prefix);

}  // namespace careful
