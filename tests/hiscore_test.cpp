// The best score: the bytes of the file, the game's calls on its store, and
// the file store against damaged and odd files, planted links, a second copy
// of the game saving at the same time and a save killed halfway.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "state/hiscore.h"
#include "state/hiscore_file.h"

namespace fs = std::filesystem;

namespace {

// The bytes this process has read so far (rchar in /proc/self/io): how much of
// a file a load took, whatever the speed of the machine.
long long BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = -1;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

// True once the process pid has the directory open (a save takes its lock
// on the directory itself); false after about ten seconds without.
bool HasDirectoryOpen(pid_t pid, const std::filesystem::path& dir) {
    const auto want = std::filesystem::canonical(dir);
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    for (int tries = 0; tries < 10000; ++tries) {
        std::error_code ec;
        for (const auto& fd : std::filesystem::directory_iterator(fds, ec)) {
            std::error_code linkError;
            if (std::filesystem::read_symlink(fd.path(), linkError) == want) return true;
        }
        const timespec pause{0, 1000000};
        ::nanosleep(&pause, nullptr);
    }
    return false;
}

// A fresh empty directory per test, removed afterwards.
class HiScoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("dorb-hiscore-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        if (fs::is_regular_file(fs::symlink_status(File(), ec)))
            fs::permissions(File(), fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }

    std::string Dir() const { return dir_.string(); }
    fs::path File() const { return dir_ / "Hiscore.dat"; }
    void Write(const std::string& bytes) const {
        std::ofstream(File(), std::ios::binary) << bytes;
    }
    static std::string ReadPath(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Read() const { return ReadPath(File()); }
    int32_t Load() const { return ReadHiScoreFile(Dir()).Score; }
    // Names in the directory other than the file.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename().string();
            if (name != "Hiscore.dat") names.push_back(name);
        }
        return names;
    }

    fs::path dir_;
};

// The scrambled form of a plain digit.
char Scrambled(char digit) {
    return static_cast<char>(static_cast<unsigned char>(digit) + kHiScoreAddend);
}

// The bytes of a best score as the game writes them, built by hand from the
// rule: scrambled digits, the check byte (sum of the plain digits), CR LF.
std::string ByHand(const std::string& digits) {
    std::string s;
    unsigned sum = 0;
    for (char d : digits) {
        s.push_back(Scrambled(d));
        sum += static_cast<unsigned char>(d);
    }
    s.push_back(static_cast<char>(sum & 255));
    return s + "\r\n";
}

// A file store whose complaints are collected instead of printed.
struct WatchedStore {
    explicit WatchedStore(const std::string& dir)
        : store(dir, [this](const std::string& line) { warnings.push_back(line); }) {}
    std::vector<std::string> warnings;
    HiScoreFileStore store;
};

// What stands at a path, without following a link: kind, size and bytes,
// or a link's target.
std::string Describe(const fs::path& p) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(p, ec);
    if (ec || !fs::exists(st)) return "nothing";
    if (fs::is_symlink(st)) return "link to " + fs::read_symlink(p).string();
    if (fs::is_directory(st)) return "directory";
    if (fs::is_fifo(st)) return "fifo";
    if (!fs::is_regular_file(st)) return "other";
    std::ifstream in(p, std::ios::binary);
    std::string head(256, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    return "file of " + std::to_string(fs::file_size(p)) + " bytes: " + head;
}

// Runs body in a child process and returns its exit status (-1: it died).
template <typename Body>
int InChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int status = 1;
        try {
            status = body();
        } catch (...) {
        }
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST_F(HiScoreFile, SavingOneHundredTwentyWritesDigitsCheckByteAndLineBreak) {
    EXPECT_EQ(WriteHiScoreFile(Dir(), 120).kind, HiScoreSaveResult::Written);
    const std::string bytes = Read();
    ASSERT_EQ(bytes.size(), 6u);
    EXPECT_EQ(bytes[0], Scrambled('1'));
    EXPECT_EQ(bytes[1], Scrambled('2'));
    EXPECT_EQ(bytes[2], Scrambled('0'));
    EXPECT_EQ(static_cast<unsigned char>(bytes[3]), 147);  // 49 + 50 + 48
    EXPECT_EQ(bytes.substr(4), "\r\n");
    EXPECT_EQ(Load(), 120);
    // The scrambling really changes the digits: the file is not plain text.
    EXPECT_EQ(bytes.find("120"), std::string::npos);
    EXPECT_EQ(fs::status(File()).permissions() & fs::perms::others_write, fs::perms::none);
    EXPECT_NE(fs::status(File()).permissions() & fs::perms::owner_read, fs::perms::none);
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(HiScoreFile, ScoresRoundTripIncludingAwkwardCheckBytes) {
    struct Case {
        int32_t score;
        int checkByte;  // the sum of the digit codes modulo 256
    } cases[] = {
        {0, 48},       {7, 55},           {120, 147}, {99800, 10},  // a line feed
        {99830, 13},   // a carriage return: the old reader stopped there and lost the score
        {99996, 26},   // the end-of-file mark, the same
        {2147483647, 14},
    };
    for (const Case& c : cases) {
        fs::remove(File());
        ASSERT_EQ(WriteHiScoreFile(Dir(), c.score).kind, HiScoreSaveResult::Written) << c.score;
        const std::string bytes = Read();
        ASSERT_GE(bytes.size(), 3u);
        EXPECT_EQ(static_cast<unsigned char>(bytes[bytes.size() - 3]), c.checkByte) << c.score;
        EXPECT_EQ(bytes, ByHand(std::to_string(c.score))) << c.score;
        EXPECT_EQ(Load(), c.score) << c.score;
        // A file written by hand the same way (as by an older writer) loads too.
        Write(ByHand(std::to_string(c.score)));
        EXPECT_EQ(Load(), c.score) << c.score;
    }
}

TEST_F(HiScoreFile, DamagedFilesReadAsZeroAndAreReplacedByTheNextSave) {
    const std::string good = ByHand("4521");
    std::string wrongCheck = good;
    wrongCheck[4] = static_cast<char>(wrongCheck[4] + 1);
    // Check byte right, but a letter among the digits ("4A21").
    std::string letter = ByHand("4521");
    letter[1] = Scrambled('A');
    letter[4] = static_cast<char>(('4' + 'A' + '2' + '1') & 255);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"line break only", "\r\n"},
        {"one byte", std::string(1, Scrambled('5'))},
        {"check byte only", std::string(1, '5') + "\r\n"},
        {"wrong check byte", wrongCheck},
        {"not a digit", letter},
        {"minus sign", ByHand("-5")},
        {"blank", ByHand(" 5")},
        {"plain unscrambled digits", "4521\r\n"},
        {"eleven digits", ByHand("12345678901")},
        {"above the largest score", ByHand("2147483648")},
        {"ten nines", ByHand("9999999999")},
        {"bytes after the line", good + "X"},
        {"a second line", good + good},
        {"a good line then 64 more bytes", good + std::string(64, ' ')},
    };
    for (const Case& c : cases) {
        Write(c.bytes);
        const HiScoreFileState s = ReadHiScoreFile(Dir());
        EXPECT_EQ(s.kind, HiScoreFileState::Read) << c.what;
        EXPECT_EQ(s.Score, 0) << c.what;
        EXPECT_EQ(WriteHiScoreFile(Dir(), 3).kind, HiScoreSaveResult::Written) << c.what;
        EXPECT_EQ(Read(), ByHand("3")) << c.what;
    }
    // The good line itself loads, so the cases above fail for their damage.
    Write(good);
    EXPECT_EQ(Load(), 4521);
}

TEST_F(HiScoreFile, ChangingAnyOneDigitByteFailsTheCheck) {
    const std::string good = ByHand("73051");
    for (size_t i = 0; i < 5; ++i) {
        for (int delta : {1, -1, 5}) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] + delta);
            Write(bad);
            EXPECT_EQ(Load(), 0) << "byte " << i << " changed by " << delta;
        }
    }
}

TEST_F(HiScoreFile, MissingFileOrDirectoryGivesZeroAndLoadingCreatesNothing) {
    WatchedStore w(Dir());
    EXPECT_EQ(w.store.Load(), 0);
    EXPECT_TRUE(fs::is_empty(dir_)) << "not even the lock file";
    const fs::path later = dir_ / "share" / "dorb-tumbo";
    WatchedStore notYet(later.string());
    EXPECT_EQ(notYet.store.Load(), 0);
    EXPECT_FALSE(fs::exists(dir_ / "share"));
    EXPECT_TRUE(w.warnings.empty() && notYet.warnings.empty());
    // The first save makes the data directory, private to the player.
    notYet.store.Save(42);
    EXPECT_EQ(ReadHiScoreFile(later.string()).Score, 42);
    EXPECT_EQ(fs::status(later).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(notYet.warnings.empty());
}

// Odd things at the file's name: loading never blocks and never reads much;
// what cannot be read as a regular file is no score, is said once, and is
// never replaced.
TEST_F(HiScoreFile, OddFilesAtTheNameAreNeverWaitedOnAndNeverReplaced) {
    const fs::path elsewhere = dir_ / "elsewhere.dat";
    struct Case {
        const char* what;
        void (*make)(const fs::path& file, const fs::path& elsewhere);
        HiScoreFileState::Kind kind;
        int32_t score;
    } cases[] = {
        {"nothing", [](const fs::path&, const fs::path&) {}, HiScoreFileState::Missing, 0},
        {"a good file",
         [](const fs::path& f, const fs::path&) { std::ofstream(f, std::ios::binary) << ByHand("310"); },
         HiScoreFileState::Read, 310},
        {"a FIFO", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         HiScoreFileState::Unreadable, 0},
        {"a directory", [](const fs::path& f, const fs::path&) { fs::create_directory(f); },
         HiScoreFileState::Unreadable, 0},
        {"a link to a device", [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/zero", f); },
         HiScoreFileState::Unreadable, 0},
        {"a link to a good file",
         [](const fs::path& f, const fs::path& e) {
             std::ofstream(e, std::ios::binary) << ByHand("310");
             fs::create_symlink(e, f);
         },
         HiScoreFileState::Unreadable, 0},
        {"a link to nowhere", [](const fs::path& f, const fs::path& e) { fs::create_symlink(e, f); },
         HiScoreFileState::Unreadable, 0},
        {"a huge sparse file",
         [](const fs::path& f, const fs::path&) {
             std::ofstream(f, std::ios::binary) << ByHand("310");
             fs::resize_file(f, 8ull << 30);
         },
         HiScoreFileState::Read, 0},
    };
    ::alarm(60);  // a load that waits on a FIFO would hang here: end the run instead
    for (const Case& c : cases) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(File(), elsewhere);
        const std::string before = Describe(File());
        const std::string elsewhereBefore = Describe(elsewhere);

        WatchedStore w(Dir());
        const long long readBefore = BytesReadSoFar();
        ASSERT_GE(readBefore, 0) << "/proc/self/io";
        EXPECT_EQ(w.store.Load(), c.score) << c.what;
        EXPECT_LT(BytesReadSoFar() - readBefore, 64 * 1024) << c.what << ": a load reads a few bytes only";
        EXPECT_EQ(ReadHiScoreFile(Dir()).kind, c.kind) << c.what;
        w.store.Save(900);
        w.store.Save(901);
        if (c.kind == HiScoreFileState::Unreadable) {
            ASSERT_EQ(w.warnings.size(), 1u) << c.what;
            EXPECT_NE(w.warnings[0].find("Hiscore.dat"), std::string::npos) << w.warnings[0];
            EXPECT_FALSE(w.store.MaySave()) << c.what;
            EXPECT_EQ(Describe(File()), before) << c.what;
            EXPECT_EQ(WriteHiScoreFile(Dir(), 902).kind, HiScoreSaveResult::Unreadable) << c.what;
            EXPECT_EQ(Describe(File()), before) << c.what;
        } else {
            EXPECT_TRUE(w.warnings.empty()) << c.what << ": " << (w.warnings.empty() ? "" : w.warnings[0]);
            EXPECT_EQ(Read(), ByHand("901")) << c.what;
        }
        EXPECT_EQ(Describe(elsewhere), elsewhereBefore) << c.what;
        EXPECT_TRUE(Leftovers().empty() || Leftovers() == std::vector<std::string>{"elsewhere.dat"}) << c.what;
    }
    ::alarm(0);
}

TEST_F(HiScoreFile, AGrowingFileIsReadOnlyAFewBytesOf) {
    Write(ByHand("77"));
    // Another process keeps appending while the game loads.
    const pid_t writer = ::fork();
    if (writer == 0) {
        const int fd = ::open(File().c_str(), O_WRONLY | O_APPEND);
        const std::string chunk(4096, Scrambled('9'));
        for (;;) (void)!::write(fd, chunk.data(), chunk.size());
    }
    // The writer has begun once the file has grown.
    for (int tries = 0; tries < 10000 && fs::file_size(File()) <= ByHand("77").size(); ++tries) {
        const timespec pause{0, 1000000};
        ::nanosleep(&pause, nullptr);
    }
    ASSERT_GT(fs::file_size(File()), ByHand("77").size()) << "the writer never wrote";
    for (int i = 0; i < 20; ++i) {
        const long long readBefore = BytesReadSoFar();
        const HiScoreFileState s = ReadHiScoreFile(Dir());
        EXPECT_LT(BytesReadSoFar() - readBefore, 64 * 1024) << "a few bytes of a growing file";
        EXPECT_EQ(s.kind, HiScoreFileState::Read);
        EXPECT_EQ(s.Score, 0) << "a file with bytes after the line is damaged";
    }
    // A save replaces the name; the writer goes on into the old, unlinked file.
    EXPECT_EQ(WriteHiScoreFile(Dir(), 5).kind, HiScoreSaveResult::Written);
    EXPECT_EQ(Read(), ByHand("5"));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
}

// A file the player cannot read is left exactly as it is. Root reads any
// file, so as root the game's side runs in a child that gives up root first.
TEST_F(HiScoreFile, UnreadableFileIsLeftUntouched) {
    Write(ByHand("640"));
    fs::permissions(File(), fs::perms::none);
    fs::permissions(dir_, fs::perms::all);  // the directory stays writable to whoever plays
    const auto mtime = fs::last_write_time(File());
    const int status = InChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 77;
        if (::access(File().c_str(), R_OK) == 0) return 77;
        WatchedStore w(Dir());
        if (w.store.Load() != 0) return 2;
        w.store.Save(9999);
        w.store.Save(10000);
        if (w.warnings.size() != 1) return 3;
        if (w.warnings[0].find("Permission denied") == std::string::npos) return 4;
        if (WriteHiScoreFile(Dir(), 9999).kind != HiScoreSaveResult::Unreadable) return 5;
        return 0;
    });
    if (status == 77) GTEST_SKIP() << "no user here for whom the file is unreadable";
    EXPECT_EQ(status, 0) << "2: a score was read, 3: not said once, 4: no reason, 5: replaced";
    fs::permissions(File(), fs::perms::owner_read);
    EXPECT_EQ(Read(), ByHand("640"));
    EXPECT_EQ(fs::last_write_time(File()), mtime);
    EXPECT_TRUE(Leftovers().empty());
}

// The lock is the directory itself: links and a FIFO planted at the old
// lock file's name neither stop a save nor are followed, and the save
// removes the link itself.
TEST_F(HiScoreFile, LinksPlantedAtTheOldLockAndTemporaryNamesAreNotFollowed) {
    const fs::path victim = dir_ / "victim";
    const fs::path absent = dir_ / "absent";
    std::ofstream(victim) << "precious";
    Write(ByHand("10"));

    int32_t score = 20;
    for (const fs::path& target : {victim, absent}) {
        fs::create_symlink(target, dir_ / kOldHiScoreLockName);
        WatchedStore w(Dir());
        w.store.Save(score);
        EXPECT_EQ(ReadPath(victim), "precious");
        EXPECT_FALSE(fs::exists(absent));
        EXPECT_EQ(Load(), score);
        EXPECT_TRUE(w.warnings.empty()) << w.warnings[0];
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / kOldHiScoreLockName)));
        ++score;
    }
    ASSERT_EQ(::mkfifo((dir_ / kOldHiScoreLockName).c_str(), 0644), 0);
    EXPECT_EQ(WriteHiScoreFile(Dir(), 30).kind, HiScoreSaveResult::Written);
    EXPECT_EQ(Load(), 30);

    // The temporary names: the old fixed name and the names the save will try first.
    const std::string fixed = kHiScoreTempPrefix;
    const std::string first = fixed + ".first", second = fixed + ".second", third = fixed + ".third";
    fs::create_symlink(victim, dir_ / fixed);
    fs::create_symlink(victim, dir_ / first);
    fs::create_symlink(absent, dir_ / second);
    ASSERT_EQ(::mkfifo((dir_ / third).c_str(), 0644), 0);
    std::vector<std::string> tried;
    const HiScoreSaveResult r = WriteHiScoreFile(Dir(), 40, [&](int attempt) {
        tried.push_back(attempt < 3 ? std::vector<std::string>{first, second, third}[attempt]
                                    : fixed + ".fresh");
        return tried.back();
    });
    EXPECT_EQ(r.kind, HiScoreSaveResult::Written) << r.Why;
    EXPECT_EQ(tried.size(), 4u);
    EXPECT_EQ(ReadPath(victim), "precious");
    EXPECT_FALSE(fs::exists(absent));
    EXPECT_EQ(Read(), ByHand("40"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));
    // Leftovers of earlier saves are gone (the links themselves, not their targets).
    EXPECT_EQ(Leftovers(), std::vector<std::string>{"victim"});
}

TEST_F(HiScoreFile, StaleLockAndTemporaryFilesNeverBlockASave) {
    Write(ByHand("640"));
    std::ofstream(dir_ / kOldHiScoreLockName) << "";
    fs::permissions(dir_ / kOldHiScoreLockName, fs::perms::owner_read);
    std::ofstream(dir_ / kHiScoreTempPrefix) << "junk";
    std::ofstream(dir_ / (std::string(kHiScoreTempPrefix) + ".0123456789abcdef")) << "junk";
    EXPECT_EQ(WriteHiScoreFile(Dir(), 641).kind, HiScoreSaveResult::Written);
    EXPECT_EQ(Load(), 641);
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(HiScoreFile, ASaveWaitsForTheLockAnotherCopyHolds) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t saver = ::getpid();
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
        ::flock(fd, LOCK_EX);
        (void)!::write(ready[1], "x", 1);
        // Once the save has opened the folder to lock it, saves a higher score
        // while still holding the lock, as a copy in mid-save would.
        const bool saving = HasDirectoryOpen(saver, dir_);
        std::ofstream(dir_ / "Hiscore.dat", std::ios::binary) << ByHand("900");
        ::_exit(saving ? 0 : 1);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    const HiScoreSaveResult r = WriteHiScoreFile(Dir(), 500);
    // The 900 was written only after the save had begun: a save that did not
    // wait for the lock would have written its 500 first.
    EXPECT_EQ(r.kind, HiScoreSaveResult::KeptHigher) << "the file is read again under the lock";
    EXPECT_EQ(Load(), 900);
    int status = -1;
    ::waitpid(holder, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the holder saw the save begin";
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(HiScoreFile, ALowerScoreNeverReplacesAHigherOne) {
    Write(ByHand("900"));
    EXPECT_EQ(WriteHiScoreFile(Dir(), 500).kind, HiScoreSaveResult::KeptHigher);
    EXPECT_EQ(WriteHiScoreFile(Dir(), 900).kind, HiScoreSaveResult::KeptHigher);
    EXPECT_EQ(Read(), ByHand("900"));
    EXPECT_EQ(WriteHiScoreFile(Dir(), 901).kind, HiScoreSaveResult::Written);
    EXPECT_EQ(Load(), 901);
}

// Two copies of the game end their games at the same moment, each having
// loaded the old best score at start: the higher new score must survive.
// Then two copies save rising scores many times over while a reader checks
// that the file is never damaged and never goes down.
TEST_F(HiScoreFile, TwoCopiesSavingAtOnceAlwaysLeaveTheHigherScore) {
    constexpr int kRuns = 60;
    int kept = 0;
    for (int run = 0; run < kRuns; ++run) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        pid_t copies[2];
        for (int i = 0; i < 2; ++i) {
            const int32_t score = i == 0 ? 500 + run : 300 + run;
            copies[i] = ::fork();
            if (copies[i] == 0) {
                HiScoreFileStore store(dir_.string(), [](const std::string&) {});
                if (store.Load() != 0) ::_exit(1);
                ::close(go[1]);  // loaded: the moment comes when both copies have
                char c;
                (void)!::read(go[0], &c, 1);  // both wait for the same moment
                store.Save(score);
                ::_exit(0);
            }
        }
        ::close(go[0]);
        ::close(go[1]);  // end of file releases both at once
        for (pid_t p : copies) {
            int status = 0;
            ::waitpid(p, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "run " << run;
        }
        if (ReadHiScoreFile(Dir()).Score == 500 + run) ++kept;
        EXPECT_TRUE(Leftovers().empty()) << "run " << run;
    }
    EXPECT_EQ(kept, kRuns);
    RecordProperty("runs_keeping_the_higher_score", std::to_string(kept) + " of " + std::to_string(kRuns));
    std::printf("two copies at once: the higher score kept in %d of %d runs\n", kept, kRuns);

    constexpr int kSaves = 150;
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    pid_t savers[2];
    for (int i = 0; i < 2; ++i) {
        savers[i] = ::fork();
        if (savers[i] == 0) {
            for (int n = 1; n <= kSaves; ++n) {
                const auto r = WriteHiScoreFile(dir_.string(), 2 * n + i);  // odd and even scores
                if (r.kind == HiScoreSaveResult::Failed) ::_exit(1);
            }
            ::_exit(0);
        }
    }
    int32_t last = 0, reads = 0;
    bool done = false;
    while (!done) {
        int status = 0;
        done = ::waitpid(savers[0], &status, WNOHANG) == savers[0];
        EXPECT_TRUE(!done || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
        const std::string bytes = Read();
        if (bytes.empty()) continue;  // not saved yet
        const int32_t now = DecodeHiScore(bytes);
        ++reads;
        ASSERT_GT(now, 0) << "damaged bytes read back after " << reads << " reads";
        ASSERT_GE(now, last) << "the best score went down";
        last = now;
    }
    int status = 0;
    ::waitpid(savers[1], &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Load(), 2 * kSaves + 1);
    EXPECT_TRUE(Leftovers().empty());
}

// A save killed at any moment leaves the old best score or the new one,
// never a damaged file, and the next save is not blocked by what it left.
TEST_F(HiScoreFile, ASaveKilledHalfwayLeavesAGoodFile) {
    Write(ByHand("1000"));
    int32_t last = 1000;
    for (int round = 0; round < 20; ++round) {
        const pid_t saver = ::fork();
        if (saver == 0) {
            for (int32_t n = last + 1;; ++n) WriteHiScoreFile(dir_.string(), n);
        }
        ::usleep(1000 + 1500 * round);
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        const std::string bytes = Read();
        const int32_t now = DecodeHiScore(bytes);
        ASSERT_EQ(bytes, EncodeHiScore(now)) << "round " << round;
        ASSERT_GE(now, last) << "round " << round;
        ASSERT_EQ(WriteHiScoreFile(Dir(), now + 1).kind, HiScoreSaveResult::Written) << "round " << round;
        last = now + 1;
        EXPECT_TRUE(Leftovers().empty()) << "round " << round;
    }
    EXPECT_EQ(Load(), last);
}

TEST_F(HiScoreFile, AFailedSaveKeepsTheOldFileAndIsSaidOnce) {
    Write(ByHand("640"));
    // Every temporary name is taken by a directory: nothing can be written.
    const std::string blocked = std::string(kHiScoreTempPrefix) + ".blocked";
    fs::create_directory(dir_ / blocked);
    const HiScoreSaveResult r = WriteHiScoreFile(Dir(), 9999, [&](int) { return blocked; });
    EXPECT_EQ(r.kind, HiScoreSaveResult::Failed);
    EXPECT_FALSE(r.Why.empty());
    EXPECT_EQ(Read(), ByHand("640"));

    // A directory that cannot be made, and one where no file can be made even by root.
    std::ofstream(dir_ / "plain") << "x";
    for (const std::string& place : {(dir_ / "plain" / "deeper").string(), std::string("/proc")}) {
        WatchedStore w(place);
        EXPECT_EQ(w.store.Load(), 0) << place;
        w.store.Save(900);
        w.store.Save(901);
        ASSERT_EQ(w.warnings.size(), 1u) << place;
        EXPECT_NE(w.warnings[0].find("kept"), std::string::npos) << w.warnings[0];
        EXPECT_TRUE(w.store.MaySave()) << place;
    }
}

TEST(HiScoreCodec, DecodeTakesEveryByteBeforeTheFinalLineBreak) {
    // The check bytes 10, 13 and 26 sit inside the line; they are data.
    EXPECT_EQ(DecodeHiScore(EncodeHiScore(99830)), 99830);
    EXPECT_EQ(DecodeHiScore(EncodeHiScore(99996)), 99996);
    EXPECT_EQ(DecodeHiScore(EncodeHiScore(99800)), 99800);
    // Without its line break the line still reads (a file cut after the check byte).
    std::string bare = EncodeHiScore(310);
    bare.resize(bare.size() - 2);
    EXPECT_EQ(DecodeHiScore(bare), 310);
    // A lone line feed at the end is not the line break: it is taken as the check byte.
    EXPECT_EQ(DecodeHiScore(bare + "\n"), 0);
}

TEST(HiScoreStore, TheGameLoadsAtStartUpAndSavesOnlyThroughItsStore) {
    MemoryScoreStore store(250);
    auto g = std::make_unique<Game>();
    g->HiScoreStore = &store;
    LoadHiScore(*g);
    EXPECT_EQ(g->HiScore, 250);
    g->HiScore = 260;
    SaveHiScore(*g);
    EXPECT_EQ(store.Best, 260);
    EXPECT_EQ(store.Saves, 1);
    // Without a store the best score starts at 0 and saving does nothing anywhere.
    auto bare = std::make_unique<Game>();
    bare->HiScore = 55;
    LoadHiScore(*bare);
    EXPECT_EQ(bare->HiScore, 0);
    SaveHiScore(*bare);
    EXPECT_FALSE(fs::exists("Hiscore.dat"));
}
