// Where the hall of fame keeps its files: a few named texts (the index
// "Hall.dat" and one file for each entry's replay) in a place shared by every
// copy of the game. The data directory beside "Hiscore.dat" on the desktop,
// in dorb-sim and in the RetroArch core (hall_file.h); the browser's storage
// in the page; memory in tests. The hall's rules (host/hall.h) are written
// once over this interface.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct HallFileRead {
    enum Kind {
        Missing,     // nothing under that name
        Read,        // Bytes holds it
        Unreadable,  // something is there that cannot be read as the file: Why says what
    } kind = Missing;
    std::string Bytes;
    std::string Why;
};

class HallFiles {
public:
    virtual ~HallFiles() = default;
    // Runs change while no other copy of the game changes these files; false
    // with one line in why when the place cannot be locked (change not run).
    virtual bool WithLock(const std::function<void()>& change, std::string& why) = 0;
    // Reads a name; more than most bytes is Unreadable.
    virtual HallFileRead Read(const std::string& name, size_t most) = 0;
    // Replaces a name's text whole (a crash leaves the old text or the new);
    // empty, or what went wrong.
    virtual std::string Write(const std::string& name, const std::string& bytes) = 0;
    virtual void Remove(const std::string& name) = 0;
    virtual std::vector<std::string> Names(const std::string& prefix) = 0;
    // Where a name is, for a message ("/home/ann/.local/share/dorb-tumbo/Hall.dat").
    virtual std::string Where(const std::string& name) const = 0;
};

// Files kept in memory for the run (tests, dorb-sim without --hiscore-dir).
class MemoryHallFiles : public HallFiles {
public:
    bool WithLock(const std::function<void()>& change, std::string&) override {
        change();
        return true;
    }
    HallFileRead Read(const std::string& name, size_t most) override;
    std::string Write(const std::string& name, const std::string& bytes) override {
        Files[name] = bytes;
        return {};
    }
    void Remove(const std::string& name) override { Files.erase(name); }
    std::vector<std::string> Names(const std::string& prefix) override;
    std::string Where(const std::string& name) const override { return name; }

    std::map<std::string, std::string> Files;
};

// The files in a directory, by the careful store of careful_file.h: the
// directory's lock, no links followed, temporary files synced and renamed.
// The directory (and its parents) is made at the first write.
class DirHallFiles : public HallFiles {
public:
    explicit DirHallFiles(std::string dir) : dir_(std::move(dir)) {}
    bool WithLock(const std::function<void()>& change, std::string& why) override;
    HallFileRead Read(const std::string& name, size_t most) override;
    std::string Write(const std::string& name, const std::string& bytes) override;
    void Remove(const std::string& name) override;
    std::vector<std::string> Names(const std::string& prefix) override;
    std::string Where(const std::string& name) const override;
    const std::string& Dir() const { return dir_; }

private:
    std::string dir_;
    int lockedFd_ = -1;  // the directory, open and locked, while a change runs
};
