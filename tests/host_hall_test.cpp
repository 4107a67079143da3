// The hall of fame: its tables (ranks, ties, what falls off), its index file
// read as outside input, the store over shared files (copies saving one after
// another keep every entry, a damaged hall kept and never written), the
// initials entry and the hall page by commands and taps, and the attract
// loop on the idle title.
#include <gtest/gtest.h>

#include "session_driver.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "host/events/key_script.h"
#include "host/runs/daily.h"
#include "host/runs/hall.h"
#include "host/runs/hall_screens.h"
#include "host/runs/replay.h"
#include "host/runs/session_hall.h"
#include "host/runs/session_runs.h"
#include "host/session/session.h"
#include "host/session/session_state.h"
#include "state/hall_files.h"

namespace {

// A replay whose header ends with the score (and day) an entry names.
std::string ReplayOf(int32_t score, const std::string& day = {}, uint64_t seed = 1) {
    ReplayHeader h;
    h.Seed = seed;
    h.Frames = 10;
    h.Score = score;
    h.Daily = day;
    // The store tests compare only what the header says with the entry, so one line of moves after
    // it is enough. These texts are never played back.
    return FormatReplayHeader(h) + "1 -\n";
}

// Score, day and seed in the replay agree with the entry, so a store shows it unless a test
// changes one of them. An entry without a day gets its seed from the score and the first initial,
// for example 100 * 7 + 65 for AAA, which keeps the replay texts of different games apart. Order
// is not set here, so a hall put together by hand must number its entries itself.
HallEntry Entry(int32_t score, const std::string& initials = "ANN", const std::string& day = {}) {
    HallEntry e;
    e.Score = score;
    e.Initials = initials;
    e.Day = day;
    e.Date = day.empty() ? "2027-01-04" : day;
    // A day's game comes from that day's seed; any other from a seed of its own.
    e.Replay = ReplayOf(score, day, day.empty() ? static_cast<uint64_t>(score) * 7 + initials[0] : DailySeed(*ParseDay(day)));
    e.ReplayName = HallReplayName(e.Replay);
    return e;
}

// Each row becomes a text such as "BBB 70", so that one comparison checks order, initials and
// score together. An empty day picks the table of games that belong to no day.
std::vector<std::string> Ranked(const Hall& hall, const std::string& day = {}) {
    std::vector<std::string> out;
    for (const HallEntry* e : HallTable(hall, day)) out.push_back(e->Initials + " " + std::to_string(e->Score));
    return out;
}

}  // namespace

TEST(HallTable, RanksByScoreWithTheEarlierGameFirstAmongEqualOnes) {
    // In the third case CCC is added after BBB but ranks above it by score, and below AAA because
    // the equal 80 came earlier. The two 50s keep their order of adding in the same way.
    struct Case {
        std::vector<std::pair<int32_t, const char*>> added;
        std::vector<std::string> ranked;
    } cases[] = {
        {{{50, "AAA"}, {70, "BBB"}, {60, "CCC"}}, {"BBB 70", "CCC 60", "AAA 50"}},
        {{{50, "AAA"}, {50, "BBB"}, {50, "CCC"}}, {"AAA 50", "BBB 50", "CCC 50"}},
        {{{80, "AAA"}, {50, "BBB"}, {80, "CCC"}, {50, "DDD"}}, {"AAA 80", "CCC 80", "BBB 50", "DDD 50"}},
    };
    for (const Case& c : cases) {
        Hall hall;
        for (const auto& [score, initials] : c.added) AddToHall(hall, Entry(score, initials));
        EXPECT_EQ(Ranked(hall), c.ranked);
    }
}

TEST(HallTable, KeepsTenAndTheEleventhIsDropped) {
    Hall hall;
    // AddToHall returns the rank counted from 1, or 0 when the entry does not get in. The scores
    // rise from 10 to 100, so each new one ranks first.
    for (int i = 1; i <= kHallSize; ++i) EXPECT_EQ(AddToHall(hall, Entry(i * 10)), 1);  // each one the best yet
    // Below the tenth, or equal to it (the earlier game keeps its place): out.
    EXPECT_FALSE(EntersHall(hall, "", 5));
    EXPECT_FALSE(EntersHall(hall, "", 10));
    EXPECT_EQ(AddToHall(hall, Entry(10, "LAT")), 0);
    EXPECT_TRUE(EntersHall(hall, "", 11));
    // The table holds 100, 90, 80, 70 and 60 above 55, which makes it sixth. That pushes out the
    // 10 and leaves 20 as the last.
    EXPECT_EQ(AddToHall(hall, Entry(55, "MID")), 6);
    const std::vector<std::string> ranked = Ranked(hall);
    ASSERT_EQ(ranked.size(), static_cast<size_t>(kHallSize));
    EXPECT_EQ(ranked.back(), "ANN 20");  // the old tenth fell off
    // A game of no score never enters, even an empty table.
    EXPECT_FALSE(EntersHall(Hall{}, "", 0));
    EXPECT_TRUE(EntersHall(Hall{}, "", 1));
}

TEST(HallTable, EachDayHasItsOwnShortTableAndOnlyTheLatestDaysAreKept) {
    Hall hall;
    // The scores rise, so the two entries too many push out the lowest ones instead of being
    // turned away themselves.
    for (int i = 1; i <= kDailyHallSize + 2; ++i) AddToHall(hall, Entry(i, "DAY", "2027-01-04"));
    EXPECT_EQ(HallTable(hall, "2027-01-04").size(), static_cast<size_t>(kDailyHallSize));
    EXPECT_TRUE(HallTable(hall, "").empty());  // daily games stay in their day's table
    EXPECT_TRUE(EntersHall(hall, "2027-01-05", 1));
    // One entry for each of the following days makes one day more than is kept, counting the 4th,
    // so exactly the 4th has to go. The day number is padded to two digits because 2027-01-5 would
    // not be read as a day.
    for (int d = 5; d < 5 + kDailyDaysKept; ++d) AddToHall(hall, Entry(9, "NEW", "2027-01-" + std::string(d < 10 ? "0" : "") + std::to_string(d)));
    EXPECT_TRUE(HallTable(hall, "2027-01-04").empty()) << "the oldest day is dropped";
    EXPECT_EQ(HallTable(hall, "2027-01-05").size(), 1u);
}

TEST(HallIndex, WritesAndReadsBackAndRefusesWhatIsNotAHall) {
    Hall hall;
    AddToHall(hall, Entry(120, "ANN"));
    AddToHall(hall, Entry(90, "BOB", "2027-01-04"));
    hall.LastInitials = "BOB";
    const std::string text = FormatHallIndex(hall);
    Hall back;
    ASSERT_EQ(ParseHallIndex(text, back).kind, HallIndexLoad::Ok);
    // The two halls are compared by their written texts, which covers every field the index stores
    // without comparing entries one by one.
    EXPECT_EQ(FormatHallIndex(back), text);
    EXPECT_EQ(back.LastInitials, "BOB");

    const std::string name = HallReplayName("x");
    // Foreign means that the first line is not this index's own, which includes an empty file and
    // another format number. Damaged means that the first line is right but something after it is
    // not: a score of 0, initials in small letters, a date that does not exist, a path in place of
    // a replay name, or an order of 3 where next is 1. The text that is one byte too long has no
    // proper first line either and still counts as Damaged, so the length is judged first.
    struct Case {
        std::string text;
        HallIndexLoad::Kind kind;
    } cases[] = {
        {"", HallIndexLoad::Foreign},
        {"scores of another game\n", HallIndexLoad::Foreign},
        {"# dorb-tumbo hall 2\nnext 1\n", HallIndexLoad::Foreign},
        {"# dorb-tumbo hall 1\n", HallIndexLoad::Damaged},                        // no next line
        {"# dorb-tumbo hall 1\nnext 1", HallIndexLoad::Damaged},                  // cut short
        {"# dorb-tumbo hall 1\nnext 5\nentry what\n", HallIndexLoad::Damaged},
        {"# dorb-tumbo hall 1\nnext 5\nentry - 0 ANN 2027-01-04 100 1 " + name + "\n", HallIndexLoad::Damaged},
        {"# dorb-tumbo hall 1\nnext 5\nentry - 10 an 2027-01-04 100 1 " + name + "\n", HallIndexLoad::Damaged},
        {"# dorb-tumbo hall 1\nnext 5\nentry - 10 ANN 2027-02-30 100 1 " + name + "\n", HallIndexLoad::Damaged},
        {"# dorb-tumbo hall 1\nnext 5\nentry - 10 ANN 2027-01-04 100 1 ../../etc/passwd\n", HallIndexLoad::Damaged},
        {"# dorb-tumbo hall 1\nnext 1\nentry - 10 ANN 2027-01-04 100 3 " + name + "\n", HallIndexLoad::Damaged},
        {"# dorb-tumbo hall 1\nnext 5\nentry - 10 ANN 2027-01-04 100 1 " + name + "\nentry - 20 BOB 2027-01-04 100 1 " +
             name + "\n",
         HallIndexLoad::Damaged},  // two entries of one order
        {std::string(kMostHallBytes + 1, '#'), HallIndexLoad::Damaged},
    };
    for (const Case& c : cases) {
        // The output starts as a filled hall, not an empty one, so a parser that stored entries
        // before finding the fault would be caught by the comparison below.
        Hall out = hall;
        EXPECT_EQ(ParseHallIndex(c.text, out).kind, c.kind) << c.text;
        EXPECT_EQ(FormatHallIndex(out), FormatHallIndex(hall)) << "left as it was: " << c.text;
    }
}

TEST(HallStore, CopiesSavingInTurnKeepEveryEntryAndEntriesWhoseReplayDisagreesAreLeftOut) {
    // The process id keeps test runs going on at the same time out of each other's directory, and
    // the removal clears what an earlier run with the same id may have left.
    const std::string dir = ::testing::TempDir() + "/hall-store-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    // Two file objects and two stores over one directory act like two copies of the game. They
    // share nothing in memory, so an entry can pass from one to the other only through the files.
    DirHallFiles filesA(dir), filesB(dir);
    std::vector<std::string> warnings;
    HallStore a(filesA, [&](const std::string& l) { warnings.push_back(l); });
    HallStore b(filesB, [&](const std::string& l) { warnings.push_back(l); });
    a.Load();
    b.Load();
    // Each saves without having seen the other's entries.
    for (int i = 0; i < 6; ++i) {
        // Each store was loaded while the directory was empty. To keep the other's entries, Add
        // has to take in what is on disk by now, since writing out only its own hall would wipe
        // them.
        EXPECT_GT(a.Add(Entry(100 + i, "AAA")), 0);
        EXPECT_GT(b.Add(Entry(200 + i, "BBB")), 0);
    }
    EXPECT_TRUE(warnings.empty());
    HallStore c(filesA, nullptr);
    // Twelve entries were saved and ten fit: 205 down to 200, then 105 down to 102. The entries of
    // 101 and 100 fell off, which is why AAA 102 is last.
    EXPECT_EQ(c.Load().Entries.size(), static_cast<size_t>(kHallSize));
    EXPECT_EQ(Ranked(c.hall()).front(), "BBB 205");
    EXPECT_EQ(Ranked(c.hall()).back(), "AAA 102");
    EXPECT_EQ(c.hall().LastInitials, "BBB");
    // One replay file an entry, and nothing else of the hall's beside them.
    int replays = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir)) {
        const std::string n = f.path().filename().string();
        // Only the index and finished replay files may be left. A temporary file here would mean
        // that a save did not complete its last step.
        EXPECT_TRUE(n == kHallFileName || (n.rfind(kHallReplayPrefix, 0) == 0 && n.find(".tmp") == std::string::npos)) << n;
        replays += n.rfind(kHallReplayPrefix, 0) == 0;
    }
    // The count also shows that the replays of the two dropped entries were deleted with them.
    EXPECT_EQ(replays, kHallSize);
    // A replay that ends with another score: its entry is not shown.
    const HallEntry* top = HallTable(c.hall(), "").front();
    // Only the replay file changes. The index still says 205 while the replay now says 206, and a
    // fresh store has to notice this while loading and leave out that one entry.
    std::ofstream(dir + "/" + top->ReplayName, std::ios::trunc) << ReplayOf(top->Score + 1);
    HallStore d(filesA, nullptr);
    EXPECT_EQ(d.Load().Entries.size(), static_cast<size_t>(kHallSize - 1));
    EXPECT_EQ(Ranked(d.hall()).front(), "BBB 204");
    std::filesystem::remove_all(dir);
}

TEST(HallStore, AnEntryIsShownOnlyWhenItsReplayIsItsTablesGame) {
    const uint64_t daySeed = DailySeed(CivilDay{2027, 1, 4});
    // For a day's table the replay must carry the same score, the same day and that day's seed.
    // For the table without a day the score has to agree, but a replay that names a day is
    // accepted there too.
    struct Case {
        const char* what;
        std::string day;  // the entry's table
        std::string replay;
        bool shown;
    } cases[] = {
        {"a game of its own", "", ReplayOf(70), true},
        {"another score", "", ReplayOf(71), false},
        {"a daily run's later game", "", ReplayOf(70, "2027-01-04", daySeed), true},
        {"the day's game", "2027-01-04", ReplayOf(70, "2027-01-04", daySeed), true},
        {"the day's run with another score", "2027-01-04", ReplayOf(71, "2027-01-04", daySeed), false},
        {"another day's run", "2027-01-04", ReplayOf(70, "2027-01-05", DailySeed(CivilDay{2027, 1, 5})), false},
        {"not a daily run", "2027-01-04", ReplayOf(70, "", daySeed), false},
        {"the day named over another seed", "2027-01-04", ReplayOf(70, "2027-01-04", 1), false},
        {"no replay at all", "", "what\n", false},
    };
    for (const Case& c : cases) {
        MemoryHallFiles files;
        HallStore store(files, nullptr);
        store.Load();
        HallEntry e = Entry(70, "ANN", c.day);
        e.Replay = c.replay;
        // The name is made again from the replaced text, so the entry and its file still belong
        // together and only the replay's content can decide whether it is shown.
        e.ReplayName = HallReplayName(c.replay);
        store.Add(e);
        HallStore again(files, nullptr);
        // The result of Add is not looked at. What counts is what a new store shows after reading
        // the files back, as the next start of the game would.
        EXPECT_EQ(HallTable(again.Load(), c.day).size(), c.shown ? 1u : 0u) << c.what;
    }
}

TEST(HallStore, EntriesOfAnotherPlayVersionAreKeptAsideNeitherShownNorLost) {
    // A hall written by another version of the game's play: its replays say so.
    auto otherPlay = [](int32_t score, const std::string& initials) {
        HallEntry e = Entry(score, initials);
        ReplayHeader h;
        // The play version is what sets these replays apart. Their scores agree with their
        // entries, so they are kept out of the tables for their version and not for a mismatch.
        h.Play = "older";
        h.Seed = static_cast<uint64_t>(score);
        h.Frames = 10;
        h.Score = score;
        e.Replay = FormatReplayHeader(h) + "1 -\n";
        e.ReplayName = HallReplayName(e.Replay);
        return e;
    };
    // The sizes are chosen around a total of 90 entries: 3 and 2 stay well below it, 45 and 45
    // fill it exactly, and 80 and 45 go over it.
    struct Case {
        const char* what;
        int older;  // entries of the other play, all of them better than this play's
        int ours;   // entries of this play
    } cases[] = {
        {"a few beside a few", 3, 2},
        {"a whole older hall beside a whole new one", 45, 45},
        {"more than an index holds", 80, 45},
    };
    for (const Case& c : cases) {
        MemoryHallFiles files;
        {
            HallStore older(files, nullptr);
            older.Load();
            // Written as that version wrote them: they agree there.
            Hall hall;
            // The index and its replays are written by hand, because a store of this version would
            // judge the entries by its own play. The first ten belong to no day and the rest go
            // round seven days: number 10 is on 2027-01-01, number 16 on 2027-01-07 and number 17
            // on 2027-01-01 again.
            for (int i = 0; i < c.older; ++i) {
                HallEntry e = otherPlay(1000 + i, "OLD");
                e.Day = i < kHallSize ? "" : "2027-01-0" + std::to_string(1 + (i - kHallSize) % 7);
                // Taking the number and then raising it keeps each order unique and below the
                // hall's next one. An index that breaks either rule is read as Damaged.
                e.Order = hall.NextOrder++;
                files.Files[e.ReplayName] = e.Replay;
                hall.Entries.push_back(e);
            }
            files.Files[kHallFileName] = FormatHallIndex(hall);
        }
        std::vector<std::string> warnings;
        HallStore store(files, [&](const std::string& l) { warnings.push_back(l); });
        store.Load();
        EXPECT_TRUE(store.hall().Entries.empty()) << c.what;
        EXPECT_EQ(store.hall().OtherPlay.size(), static_cast<size_t>(c.older)) << c.what;
        for (int i = 0; i < c.ours; ++i) {
            // With 45 entries, ten go to the table without a day and 35 are spread over seven
            // days, five on each.
            HallEntry e = Entry(10 + i, "NEW", i < kHallSize ? "" : "2027-01-0" + std::to_string(1 + (i - kHallSize) % 7));
            e.Replay = ReplayOf(e.Score, e.Day, e.Day.empty() ? 500 + i : DailySeed(*ParseDay(e.Day)));
            e.Replay += "2 -\n" + std::string(static_cast<size_t>(i), ' ');  // a text of its own
            // These scores run from 10 to 54 and the older ones start at 1000. Each entry can
            // still rank only because entries of another play take no places in the tables.
            EXPECT_GT(store.Add(e), 0) << c.what << " entry " << i;
        }
        EXPECT_TRUE(warnings.empty()) << c.what << ": " << (warnings.empty() ? "" : warnings[0]);
        HallStore again(files, nullptr);
        again.Load();
        EXPECT_TRUE(again.MaySave()) << c.what << ": the index written is read again";
        EXPECT_EQ(again.hall().Entries.size(), static_cast<size_t>(c.ours)) << c.what;
        // This play's tables are this play's alone: the older scores rank nowhere.
        EXPECT_EQ(Ranked(again.hall()).front(), "NEW " + std::to_string(10 + std::min(c.ours, kHallSize) - 1)) << c.what;
        // This play's entries come first and the others get what is left of 90. With 80 older
        // entries and 45 new ones, 90 - 45 leaves 45 of the older; with 3 and 2 there is room for
        // all 3.
        const size_t aside = std::min<size_t>(static_cast<size_t>(c.older), 90 - static_cast<size_t>(c.ours));
        EXPECT_EQ(again.hall().OtherPlay.size(), aside) << c.what;
        // Every entry kept has its replay beside it.
        for (const HallEntry& e : again.hall().OtherPlay) EXPECT_TRUE(files.Files.count(e.ReplayName)) << c.what;
    }
}

TEST(HallStore, ADamagedHallIsRefusedOnceAndNeverWritten) {
    // The three texts are an entry without its fields, an index with another format number, and
    // plain bytes. The last one is given its length because it begins with a zero byte, where a
    // text would otherwise end at once.
    for (const std::string& damaged : std::vector<std::string>{"# dorb-tumbo hall 1\nnext 1\nentry\n", "# dorb-tumbo hall 7\nnext 1\n",
                                      std::string("\x00\x01\x02", 3)}) {
        MemoryHallFiles files;
        files.Files[kHallFileName] = damaged;
        std::vector<std::string> warnings;
        HallStore store(files, [&](const std::string& l) { warnings.push_back(l); });
        store.Load();
        EXPECT_EQ(store.Add(Entry(500)), 0);
        // Loading again must neither repeat the warning nor make the hall writable, so the second
        // Add fails like the first and the count of warnings stays at one.
        store.Load();
        EXPECT_EQ(store.Add(Entry(600)), 0);
        EXPECT_FALSE(store.MaySave());
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("hall of fame"), std::string::npos);
        // The damaged index is the only file, so the refused entries have not left replay files
        // behind either.
        EXPECT_EQ(files.Files.size(), 1u);
        EXPECT_EQ(files.Files[kHallFileName], damaged);
    }
}

TEST(InitialsEntry, KeysPadAndTapsAlike) {
    using C = OptionsCommand;
    // The cursor starts on the first letter, and END follows the third. Up from A gives B and Down
    // from A gives the dot, so the first case makes B, then the dot, then C, and its last Choose
    // is on END. Clear turns the letter into a dot and steps one place back, so from the second
    // place four Chooses are needed to finish. Leave finishes from any place with the letters as
    // they stand.
    struct Case {
        const char* name;
        std::vector<C> commands;
        std::vector<std::pair<int, int>> taps;
        const char* offered;
        const char* initials;
    } cases[] = {
        {"fire moves on", {C::Up, C::Choose, C::Down, C::Choose, C::Up, C::Up, C::Choose, C::Choose}, {}, "AAA", "B.C"},
        {"left and right", {C::Right, C::Right, C::Up, C::Left, C::Up, C::Right, C::Right, C::Choose}, {}, "AAA", "ABB"},
        {"the last initials first", {C::Right, C::Right, C::Right, C::Choose}, {}, "ZED", "ZED"},
        {"Esc finishes as shown", {C::Up, C::Leave}, {}, "ANN", "BNN"},
        {"clear", {C::Right, C::Clear, C::Choose, C::Choose, C::Choose, C::Choose}, {}, "ANN", "A.N"},
        {"taps", {}, {{55, 75}, {55, 75}, {105, 160}, {220, 120}}, "AAA", "C.A"},
    };
    for (const Case& c : cases) {
        InitialsEntry entry;
        entry.Open(100, 1, c.offered, "");
        bool done = false;
        for (C cmd : c.commands) {
            // Checked before each command, this makes sure that the last one finishes the entry
            // and none before it does.
            EXPECT_FALSE(done) << c.name;
            done = entry.Command(cmd);
        }
        for (auto [x, y] : c.taps) {
            EXPECT_FALSE(done) << c.name;
            done = entry.Tap(x, y);
        }
        EXPECT_TRUE(done) << c.name;
        EXPECT_FALSE(entry.IsOpen()) << c.name;
        EXPECT_EQ(entry.Initials(), c.initials) << c.name;
    }
}

TEST(HallPage, RowsAreChosenAndWatchedByCommandsOrTaps) {
    Hall hall;
    for (int i = 1; i <= 3; ++i) AddToHall(hall, Entry(i * 100, "AAA"));
    AddToHall(hall, Entry(77, "DAY", "2027-01-04"));
    HallPage page;
    page.Open(hall, "2027-01-04", false);
    // The rows are 300, 200 and 100 from the top, and the page opens on the first, so one Down
    // reaches 200.
    page.Command(OptionsCommand::Down);
    HallPage::Choice c = page.Command(OptionsCommand::Choose);
    ASSERT_NE(c.Watch, nullptr);
    EXPECT_EQ(c.Watch->Score, 200);
    EXPECT_FALSE(page.IsOpen());
    // A choice closes the page, so it is opened again before each new attempt, which also puts the
    // cursor back at its starting place.
    page.Open(hall, "2027-01-04", false);
    // Right turns from the table without a day to the day's table, where 77 is the only row.
    page.Command(OptionsCommand::Right);
    c = page.Command(OptionsCommand::Choose);
    ASSERT_NE(c.Watch, nullptr);
    EXPECT_EQ(c.Watch->Score, 77);
    page.Open(hall, "2027-01-04", false);
    // Two row heights and three pixels below the top of the rows lies inside the third row, the
    // game of 100.
    c = page.Tap(20, kHallRowsTop + 2 * kHallRowHeight + 3);
    ASSERT_NE(c.Watch, nullptr);
    EXPECT_EQ(c.Watch->Score, 100);
    page.Open(hall, "2027-01-04", false);
    c = page.Tap(20, kHallRowsTop + 5 * kHallRowHeight);  // an empty row leaves
    EXPECT_TRUE(c.Closed);
    EXPECT_EQ(c.Watch, nullptr);
}

// The options are filled in before the session is built from them, which is why it is held by
// pointer and made in the constructor's body. Each test begins with a started session that has not
// yet been stepped.
struct AttractFixture : ::testing::Test {
    AttractFixture() {
        setup.DemoOnTitle = true;
        setup.AskInitials = true;
        setup.Today = "2027-01-04";
        session = std::make_unique<Session>(setup);
        session->Start();
    }
    // Steps idle frames until the hall page opens; false when it never does.
    bool IdleUntilHall() {
        // The few frames beyond the idle time leave some slack, and the limit turns a page that
        // never opens into a failed check instead of an endless loop.
        for (int i = 0; i < kDemoIdleFrames + 5; ++i) {
            Step(*session, Keys{});
            if (session->hall().AttractPageOpen()) return true;
        }
        return false;
    }
    SessionSetup setup;
    std::unique_ptr<Session> session;
};

TEST_F(AttractFixture, TheIdleTitleShowsTheHallThenTheDemoThenTheTitle) {
    ASSERT_TRUE(IdleUntilHall());
    EXPECT_FALSE(session->Status().ShowingDemo);
    // The live game's count is taken once the page is open and compared after the page has closed,
    // so a frame stepped behind the page would show up as a difference.
    const int64_t live = session->Status().FramesStepped;
    int frames = 0;
    // The limit is twice the expected time, so a page that stays open too long gives a wrong count
    // below and does not hang the test.
    while (session->hall().AttractPageOpen() && frames < 2 * kHallAttractFrames) {
        Step(*session, Keys{});
        ++frames;
    }
    EXPECT_EQ(frames, kHallAttractFrames);
    EXPECT_TRUE(session->Status().ShowingDemo);
    EXPECT_EQ(session->Status().FramesStepped, live) << "the live game stands still meanwhile";
    int demo = 0;
    while (session->Status().ShowingDemo && demo < 100000) {
        Step(*session, Keys{});
        ++demo;
    }
    // The loop above also ends at its limit, so this check tells a demo that finished from one
    // that was cut off.
    EXPECT_FALSE(session->Status().ShowingDemo);
    EXPECT_EQ(session->game().Scene, kSceneTitle);
    EXPECT_TRUE(IdleUntilHall()) << "and round again";
}

TEST_F(AttractFixture, AnyKeyButtonTapOrMoveEndsTheHallPage) {
    // The inputs cover keys, pad buttons, a held direction and a tap. All run in one session, so
    // each has to leave the title in a state from which the idle wait can bring the page up again.
    const std::vector<std::function<void(Session&)>> enders = {
        [](Session& s) { Press(s, "Q"); },          [](Session& s) { Press(s, "Space"); },
        [](Session& s) { PadPress(s, "a"); },    [](Session& s) { PadPress(s, "back"); },
        [](Session& s) { Step(s, Keys{true, false, false, false, false}); },
        [](Session& s) { s.Post(input::Tap(5, 220)); },
    };
    for (size_t i = 0; i < enders.size(); ++i) {
        ASSERT_TRUE(IdleUntilHall()) << i;
        enders[i](*session);
        EXPECT_FALSE(session->hall().PageOpen()) << i;
        // One more idle frame gives an input that slipped through to the title the chance to take
        // effect before the scene is checked.
        Step(*session, Keys{});
        EXPECT_FALSE(session->Status().ShowingDemo) << i;
        EXPECT_EQ(session->game().Scene, kSceneTitle) << i << ": the key went no further";
        EXPECT_TRUE(session->Status().Running) << i;
    }
}

TEST_F(AttractFixture, TheMenusHallPageWaitsAndLeaves) {
    Choose(*session, MenuAction::HallOfFame);
    EXPECT_TRUE(session->hall().PageOpen());
    EXPECT_FALSE(session->Status().Running);
    // Unlike the page of the idle title, which counts down as frames are stepped, the page opened
    // from the menu pauses the session. Step reports that no frame was played, and the page stays
    // until it is left.
    EXPECT_FALSE(Step(*session, Keys{}));
    Press(*session, "Esc");
    EXPECT_FALSE(session->hall().PageOpen());
    EXPECT_TRUE(session->Status().Running);
}

// The scripted hotel game's moves, played in a session to past its game
// over (frame 1937, score 120 with seed 1).
namespace {
// The script lists only changes of the held keys, so the last set is kept until the next one
// comes, and events of other kinds are passed over. An ASSERT that fails here ends only this
// function, and the calling test goes on.
void PlayHotelGame(Session& s, int last) {
    std::ifstream in(std::string(DORB_GOLDEN_KEYS) + "/hotel_game.keys");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    const auto script = ParseScript(text, error);
    ASSERT_TRUE(script) << error;
    Keys held;
    size_t i = 0;
    for (int frame = 1; frame <= last; ++frame) {
        for (; i < script->size() && (*script)[i].frame <= frame; ++i)
            if ((*script)[i].kind == ScriptEvent::KeysHeld) held = (*script)[i].keys;
        Step(s, held);
    }
}
}  // namespace

TEST(SessionHall, AGameOverAsksForInitialsAndAnEntryIsWatchedByKeyOrPad) {
    struct Case {
        const char* name;
        std::function<void(Session&)> choose;
    } cases[] = {
        {"Return", [](Session& s) { Press(s, "Return"); }},
        {"fire's key", [](Session& s) { Press(s, "Space"); }},
        {"pad A", [](Session& s) { PadPress(s, "a"); }},
        {"tap", [](Session& s) { s.Post(input::Tap(30, kHallRowsTop + 3)); }},
    };
    for (const Case& c : cases) {
        SessionSetup setup;
        setup.Seed = 1;
        setup.AskInitials = true;
        setup.Today = "2027-01-04";
        Session s(setup);
        s.Start();
        // The game is over at frame 1937, so three frames more are enough for the entry to have
        // opened.
        PlayHotelGame(s, 1940);
        ASSERT_TRUE(s.hall().EntryOpen()) << c.name;
        EXPECT_TRUE(s.Status().PausedBy(kPausedByHall));
        EXPECT_EQ(s.hall().entry().Score(), 120);
        // A typed letter sets its place and moves on to the next. The first Return accepts the A
        // offered in the third place and the second one is pressed on END, which gives JOA.
        for (const char* key : {"J", "O", "Return", "Return"}) Press(s, key);  // J, O, the third as offered, END
        ASSERT_FALSE(s.hall().EntryOpen()) << c.name;
        EXPECT_TRUE(s.Status().Running);
        const std::vector<const HallEntry*> table = HallTable(s.hall().hall(), "");
        ASSERT_EQ(table.size(), 1u);
        EXPECT_EQ(table[0]->Initials, "JOA");
        EXPECT_EQ(table[0]->Date, "2027-01-04");
        // Playing the stored replay again must lead to the recorded result, so this also checks
        // that the recording stopped at the right moment.
        EXPECT_EQ(VerifyReplay(table[0]->Replay).kind, VerifyOutcome::Match);
        Choose(s, MenuAction::HallOfFame);
        ASSERT_TRUE(s.hall().PageOpen());
        c.choose(s);
        EXPECT_FALSE(s.hall().PageOpen()) << c.name;
        EXPECT_TRUE(s.Status().Watching) << c.name;
    }
}

TEST(SessionHall, ASlowOrCheatedGameIsNotEnteredAndTheGameOverSaysWhy) {
    struct Case {
        const char* name;
        // These changes are made before the first move of the game, and what makes a game unfit
        // has to be remembered up to its game over, nearly two thousand frames later.
        std::function<void(Session&)> before;
        HallRefusal refusal;
    } cases[] = {
        {"slow", [](Session& s) {
             Settings v = s.settings();
             v.GameSpeed = 90;
             s.Post(input::SettingsChosen(v));
         }, HallRefusal::Slow},
        {"cheat", [](Session& s) { s.Post(input::Poke("7429", "9")).Poke; }, HallRefusal::Cheat},
    };
    for (const Case& c : cases) {
        SessionSetup setup;
        setup.Seed = 1;
        setup.AskInitials = true;
        Session s(setup);
        s.Start();
        c.before(s);
        PlayHotelGame(s, 1945);
        EXPECT_FALSE(s.hall().EntryOpen()) << c.name;
        EXPECT_TRUE(s.Status().Running) << c.name;
        // An empty hall alone could also mean that the game over was never reached. The stated
        // reason shows that the game was judged and turned away.
        EXPECT_EQ(s.hall().Refusal(), c.refusal) << c.name;
        EXPECT_TRUE(s.hall().hall().Entries.empty()) << c.name;
        // Drawn over a copy of the game over, never into the game's screen.
        const Bitmap& picture = s.Picture();
        EXPECT_NE(picture.Pixels, s.game().Screen.Pixels) << c.name;
    }
}

namespace {
// The hotel game's moves of frames from..to played in a session.
void PlayHotelFrames(Session& s, int from, int to) {
    std::ifstream in(std::string(DORB_GOLDEN_KEYS) + "/hotel_game.keys");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    const auto script = ParseScript(text, error);
    ASSERT_TRUE(script) << error;
    Keys held;
    size_t i = 0;
    for (int frame = 1; frame <= to; ++frame) {
        for (; i < script->size() && (*script)[i].frame <= frame; ++i)
            if ((*script)[i].kind == ScriptEvent::KeysHeld) held = (*script)[i].keys;
        // The script is read from frame 1 even when playing starts later. A key that went down at
        // frame 990 and was not let go is therefore still held at frame 1001.
        if (frame >= from) Step(s, held);
    }
}
}  // namespace

TEST(SessionHall, AGameLoadedFromASaveStateGoesToTheTableOfTheRunItWasSavedIn) {
    SessionSetup setup;
    setup.Seed = 1;
    setup.Today = "2027-01-04";
    // With initials given and no question asked for, the entry is made at the game over without
    // any input from the test.
    setup.Initials = "ANN";
    const std::function<void(Session&)> ordinary = [](Session&) {};
    const std::function<void(Session&)> daily = [](Session& s) { ASSERT_TRUE(s.StartDaily("2027-01-04")); };
    // The moves are the same in all four cases, but the seed follows the run: 120 points in the
    // ordinary run with seed 1 and 110 in the daily one. Table and score must both follow the run
    // that was saved, whatever run the state is loaded into.
    struct Case {
        const char* what;
        std::function<void(Session&)> saved, loaded;  // the runs the state is saved in and loaded into
        const char* table;
        int32_t score;
    } cases[] = {
        {"an ordinary run into an ordinary one", ordinary, ordinary, "", 120},
        {"an ordinary run into a daily challenge before its game", ordinary, daily, "", 120},
        {"a daily challenge into an ordinary run", daily, ordinary, "2027-01-04", 110},
        {"a daily challenge into a daily challenge", daily, daily, "2027-01-04", 110},
    };
    for (const Case& c : cases) {
        // Halfway through the hotel game, saved.
        Session from(setup);
        from.Start();
        c.saved(from);
        PlayHotelFrames(from, 1, 1000);
        std::vector<uint8_t> state(kSessionStateBytes);
        ASSERT_TRUE(from.SaveState(state.data(), state.size())) << c.what;

        Session s(setup);
        s.Start();
        c.loaded(s);
        std::string why;
        ASSERT_TRUE(s.LoadState(state.data(), state.size(), &why)) << why;
        // Playing goes on at the frame after the save, so the script and the loaded game stay in
        // step.
        PlayHotelFrames(s, 1001, 1945);  // to its game over
        // The entry must be missing from the other table as well, so that a game filed in both
        // does not pass.
        const std::string other = *c.table ? "" : "2027-01-04";
        EXPECT_TRUE(HallTable(s.hall().hall(), other).empty()) << c.what;
        const std::vector<const HallEntry*> table = HallTable(s.hall().hall(), c.table);
        ASSERT_EQ(table.size(), 1u) << c.what;
        EXPECT_EQ(table[0]->Score, c.score) << c.what;
        EXPECT_EQ(table[0]->Replay.find("# daily 2027-01-04\n") != std::string::npos, *c.table != 0) << c.what;
        // This session never played frames 1 to 1000. The replay can match only if the state
        // brought along the moves and the seed from before the save.
        EXPECT_EQ(VerifyReplay(table[0]->Replay).kind, VerifyOutcome::Match) << c.what;
    }
}

TEST(SessionHall, AnEntryIsDatedByTheClockWhenTheSessionFollowsItAndByTheDayGivenOtherwise) {
    // The second and third cases differ only in the call to the session's SetToday. Setting the
    // day on the hall alone, as is done for all of them, does not stop the session from following
    // the clock.
    struct Case {
        const char* what;
        bool fromClock;
        const char* setDay;  // SetToday before the game; null: none
        bool clockDay;       // the entry carries the clock's day, else the day below
        const char* day;
    } cases[] = {
        {"a given day", false, nullptr, false, "2000-01-01"},
        {"the clock, though the session began on another day", true, nullptr, true, ""},
        {"a day set later fixes it", true, "2001-02-03", false, "2001-02-03"},
    };
    for (const Case& c : cases) {
        SessionSetup setup;
        setup.Seed = 1;
        setup.Today = "2000-01-01";
        setup.TodayFromClock = c.fromClock;
        setup.Initials = "ANN";
        Session s(setup);
        s.Start();
        // As if the session had begun on a day long past.
        s.hall().SetToday("2000-01-01");
        if (c.setDay) s.SetToday(c.setDay);
        // The UTC day can change while the game is played, so the clock is read before and after
        // it and either day is accepted.
        const std::string before = TodayUtc();
        PlayHotelGame(s, 1945);
        const std::string after = TodayUtc();
        const std::vector<const HallEntry*> table = HallTable(s.hall().hall(), "");
        ASSERT_EQ(table.size(), 1u) << c.what;
        if (c.clockDay) EXPECT_TRUE(table[0]->Date == before || table[0]->Date == after) << c.what << ": " << table[0]->Date;
        else EXPECT_EQ(table[0]->Date, c.day) << c.what;
    }
}

TEST(SessionHall, TheKeyOrButtonThatFinishesTheEntryDoesNothingInTheGameUntilLetGo) {
    struct Case {
        const char* what;
        std::function<void(Session&)> down, up;  // the last press of the entry (on END), and its letting go
    } cases[] = {
        {"fire's key", [](Session& s) { Press(s, "Space"); }, [](Session& s) { Release(s, "Space"); }},
        {"pad A", [](Session& s) {
             PadPress(s, "a");
             Keys fire;
             fire.Fire = true;
             s.Post(input::PadRead(0, PadHolding(fire)));  // as the front end's pads then hold it
         }, [](Session& s) { s.Post(input::PadRead(0, PadHolding(Keys{}))); }},
    };
    for (const Case& c : cases) {
        SessionSetup setup;
        setup.Seed = 1;
        setup.AskInitials = true;
        setup.Today = "2027-01-04";
        Session s(setup);
        s.Start();
        PlayHotelGame(s, 1940);
        ASSERT_TRUE(s.hall().EntryOpen()) << c.what;
        // Each Return accepts one offered letter, so three of them leave the cursor on END, where
        // the press under test finishes the entry.
        for (const char* key : {"Return", "Return", "Return"}) Press(s, key);  // to END
        c.down(s);
        ASSERT_FALSE(s.hall().EntryOpen()) << c.what;
        // Held on past the game over onto the title: no game starts.
        int frames = 0;
        // Step is called without keys, so nothing here lets go of the press that finished the
        // entry. The limit stops the wait if the title never comes.
        for (; frames < 600 && s.game().Scene != kSceneTitle; ++frames) Step(s);
        ASSERT_EQ(s.game().Scene, kSceneTitle) << c.what;
        // The title is watched for a further 60 frames, because a held press might start a game
        // only some time after the scene has changed.
        for (int i = 0; i < 60; ++i) Step(s);
        EXPECT_EQ(s.game().Scene, kSceneTitle) << c.what << ": the held press started a game";
        // Let go and pressed again, it plays.
        c.up(s);
        // The frame between letting go and pressing again lets the session see the release,
        // without which the second press could pass for the first one still held.
        Step(s);
        c.down(s);
        for (int i = 0; i < 5; ++i) Step(s);
        EXPECT_NE(s.game().Scene, kSceneTitle) << c.what << ": a new press started no game";
    }
}
