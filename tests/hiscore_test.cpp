// The best-score file: the bytes written, reading them back, damaged files of
// every kind, and saving that never loses the old best score.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

#include "state/hiscore.h"

namespace fs = std::filesystem;

namespace {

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
    void TearDown() override { fs::remove_all(dir_); }

    std::string Dir() const { return dir_.string(); }
    fs::path File() const { return dir_ / "Hiscore.dat"; }
    void Write(const std::string& bytes) const {
        std::ofstream(File(), std::ios::binary) << bytes;
    }
    std::string Read() const {
        std::ifstream in(File(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    int32_t Load() const {
        auto g = std::make_unique<Game>();
        g->HiScore = 777;  // must be replaced whatever the file holds
        g->ExeDir = Dir();
        LoadHiScore(*g);
        return g->HiScore;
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

}  // namespace

TEST_F(HiScoreFile, SavingOneHundredTwentyWritesDigitsCheckByteAndLineBreak) {
    auto g = std::make_unique<Game>();
    g->ExeDir = Dir();
    g->HiScore = 120;
    SaveHiScore(*g);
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
        auto g = std::make_unique<Game>();
        g->ExeDir = Dir();
        g->HiScore = c.score;
        SaveHiScore(*g);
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

TEST_F(HiScoreFile, MissingFileGivesZeroAndCreatesNothing) {
    EXPECT_EQ(Load(), 0);
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(HiScoreFile, DamagedFilesReadAsZero) {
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
        {"huge", std::string(1 << 20, '\x8c')},
    };
    for (const Case& c : cases) {
        Write(c.bytes);
        EXPECT_EQ(Load(), 0) << c.what;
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

TEST_F(HiScoreFile, HugeFileIsNotReadWhole) {
    // 64 MB of digits: the reader must give up early, not swallow it.
    {
        std::ofstream out(File(), std::ios::binary);
        const std::string chunk(1 << 20, Scrambled('9'));
        for (int i = 0; i < 64; ++i) out << chunk;
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Load(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(HiScoreFile, UnreadableFileGivesZero) {
    // A directory in the file's place cannot be read as a file (even by root).
    fs::create_directory(File());
    EXPECT_EQ(Load(), 0);
}

TEST_F(HiScoreFile, NoDirectoryMeansNoFileAtAll) {
    auto g = std::make_unique<Game>();
    g->HiScore = 55;
    SaveHiScore(*g);  // ExeDir empty: nothing is written, not even in the working directory
    EXPECT_FALSE(fs::exists("Hiscore.dat"));
    LoadHiScore(*g);
    EXPECT_EQ(g->HiScore, 0);
}

TEST_F(HiScoreFile, UnwritableDirectoryLeavesTheGameRunning) {
    const std::string places[] = {
        (dir_ / "missing" / "deeper").string(),  // no such directory
        "/proc",                                 // no file can be made there, even by root
    };
    for (const std::string& place : places) {
        EXPECT_FALSE(WriteHiScoreFile(place, 900)) << place;
        auto g = std::make_unique<Game>();
        g->ExeDir = place;
        g->HiScore = 900;
        SaveHiScore(*g);
        EXPECT_EQ(g->HiScore, 900) << place;  // the new best score stays in memory
    }
}

TEST_F(HiScoreFile, FailedSaveKeepsTheOldBestScore) {
    Write(ByHand("640"));
    // Block the temporary file: the write fails before the old file is touched.
    fs::create_directory(dir_ / "Hiscore.dat.tmp");
    EXPECT_FALSE(WriteHiScoreFile(Dir(), 9999));
    EXPECT_EQ(Read(), ByHand("640"));
    EXPECT_EQ(Load(), 640);
}

TEST_F(HiScoreFile, SaveReplacesTheOldFileAndLeavesNoTemporary) {
    Write(ByHand("99999999"));  // a longer old line must not leave a tail behind
    EXPECT_TRUE(WriteHiScoreFile(Dir(), 35));
    EXPECT_EQ(Read(), ByHand("35"));
    EXPECT_FALSE(fs::exists(dir_ / "Hiscore.dat.tmp"));
    // A leftover temporary of an earlier crash does no harm either.
    std::ofstream(dir_ / "Hiscore.dat.tmp") << "junk";
    EXPECT_TRUE(WriteHiScoreFile(Dir(), 36));
    EXPECT_EQ(Load(), 36);
    EXPECT_FALSE(fs::exists(dir_ / "Hiscore.dat.tmp"));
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
