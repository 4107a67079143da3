// The best-score file. Unlike a reader that stops at the first carriage
// return or end-of-file byte, this one takes every byte before the final line
// break as the line, so a check byte that happens to be 10, 13 or 26 reads
// back; files from older writers load the same.
#include "state/hiscore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::string FilePath(const std::string& dir) {
    return (std::filesystem::path(dir) / kHiScoreFileName).string();
}

}  // namespace

int32_t DecodeHiScore(const std::string& bytes) {
    std::string line = bytes;
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) line.resize(line.size() - 2);
    // A score of at most ten digits plus the check byte.
    if (line.size() < 2 || line.size() > 11) return 0;
    const size_t n = line.size() - 1;
    unsigned sum = 0;
    long long value = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char plain =
            static_cast<unsigned char>(static_cast<unsigned char>(line[i]) - kHiScoreAddend);
        if (plain < '0' || plain > '9') return 0;
        sum += plain;
        value = value * 10 + (plain - '0');
    }
    if ((sum & 255u) != static_cast<unsigned char>(line[n])) return 0;
    if (value > INT32_MAX) return 0;
    return static_cast<int32_t>(value);
}

std::string EncodeHiScore(int32_t value) {
    std::string s = std::to_string(value);
    unsigned sum = 0;
    for (char& c : s) {
        sum += static_cast<unsigned char>(c);
        c = static_cast<char>(static_cast<unsigned char>(c) + kHiScoreAddend);
    }
    s.push_back(static_cast<char>(sum & 255u));
    s += "\r\n";
    return s;
}

int32_t ReadHiScoreFile(const std::string& dir) {
    std::ifstream in(FilePath(dir), std::ios::binary);
    if (!in) return 0;
    // A real file is a dozen bytes; never read more than a little of a big one.
    std::string bytes(64, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (in.peek() != std::char_traits<char>::eof()) return 0;
    return DecodeHiScore(bytes);
}

bool WriteHiScoreFile(const std::string& dir, int32_t value) {
    const std::string path = FilePath(dir);
    const std::string temp = path + ".tmp";
    const std::string bytes = EncodeHiScore(value);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    // Make the rename itself durable: after a power cut the directory shows
    // the old file or the new one, never neither.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void LoadHiScore(Game& g) {
    g.HiScore = 0;
    if (g.ExeDir.empty()) return;
    g.HiScore = ReadHiScoreFile(g.ExeDir);
}

void SaveHiScore(Game& g) {
    if (g.ExeDir.empty()) return;
    WriteHiScoreFile(g.ExeDir, g.HiScore);
}
