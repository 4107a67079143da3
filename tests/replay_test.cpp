// Replays: a game played through the session and its replay run frame for
// frame alike; the best run is kept only with a new best score and always
// agrees with it, also when two copies of the game save at once; the loader
// refuses foreign and damaged replays; the demo on the idle title.
#include <gtest/gtest.h>

#include "session_driver.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "game/frame.h"
#include "host/runs/replay.h"
#include "host/runs/session_runs.h"
#include "host/screens/marks.h"
#include "host/session/session.h"
#include "state/hiscore_file.h"
#include "state/slots.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so the caller sees no difference between
// a missing and an empty file. Binary mode keeps the line ends as they are on disk.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A script that does not parse fails the test but still returns, as an empty script, so the caller
// plays on without events. It uses EXPECT because gtest's ASSERT macros need a function returning
// void.
std::vector<ScriptEvent> GoldenScript(const std::string& name) {
    std::string error;
    auto script = ParseScript(ReadText(std::string(DORB_GOLDEN_KEYS) + "/" + name), error);
    EXPECT_TRUE(script.has_value()) << name << ": " << error;
    return script ? *script : std::vector<ScriptEvent>{};
}

// What one frame left of the game: enough to tell two games apart.
struct FrameState {
    // StateOf fills these by position, so a new member has to be added in the same place there;
    // the defaulted comparison then takes it in by itself.
    int32_t Scene, Tick, Score, HiScore, Cheat;
    uint64_t Random;
    size_t Picture;
    bool operator==(const FrameState&) const = default;
};

// The picture is folded into one number, pixel by pixel; multiplying after each xor makes the
// order of the pixels count as well as their colours. Keeping a number instead of a bitmap lets a
// test hold the states of 12000 frames.
FrameState StateOf(const Game& g) {
    size_t h = 1469598103934665603ULL;
    for (const Colour c : g.Screen.Pixels) h = (h ^ c) * 1099511628211ULL;
    return {g.Scene, g.SceneTick, g.Score, g.HiScore, g.CheatMode, g.Random.State, h};
}

// Plays a golden script through the session as a front end would: the
// script's keys, restarts and pokes, and the About box opened every
// aboutEvery frames (0: never).
std::vector<FrameState> PlayThroughSession(Session& s, const std::vector<ScriptEvent>& script, int frames,
                                           int aboutEvery) {
    std::vector<FrameState> states;
    Keys held;
    size_t cursor = 0;
    // Frames count from 1, as in the scripts, so the state after frame f lands at index f - 1 of
    // the result.
    for (int f = 1; f <= frames; ++f) {
        // Events due at or before frame f go in before that frame is stepped, several on one frame
        // in script order. The cursor only moves forward, so the script must be sorted by frame.
        // The keys in held stay down until the next KeysHeld event replaces them.
        for (; cursor < script.size() && script[cursor].frame <= f; ++cursor) {
            const ScriptEvent& e = script[cursor];
            if (e.kind == ScriptEvent::KeysHeld) held = e.keys;
            if (e.kind == ScriptEvent::Restart) Choose(s, MenuAction::Restart);
            if (e.kind == ScriptEvent::Poke) s.Post(input::Poke(e.address, e.value));
        }
        // The zero test comes first and keeps the modulo from dividing by zero. With 450 and 4000
        // frames the box opens before frames 450, 900 and so on up to 3600, eight times.
        if (aboutEvery && f % aboutEvery == 0) {
            Choose(s, MenuAction::About);
            s.Post(input::AboutClosed());
            Choose(s, MenuAction::Pause);
        }
        EXPECT_TRUE(Step(s, held)) << "frame " << f;
        states.push_back(StateOf(s.game()));
    }
    return states;
}

// A best-score store that also keeps the run, in memory.
struct MemoryRunStore : ScoreStore, BestRunStore {
    explicit MemoryRunStore(int32_t best = 0, std::string run = {}) : Best(best), Run(std::move(run)) {}
    int32_t Load() override { return Best; }
    // A save that brings no run clears the one held, so the store cannot pair a new score with an
    // older run. Passing through the other method also means that either kind of save is counted
    // once.
    void Save(int32_t best) override { SaveBestWithRun(best, {}); }
    std::string LoadBestRun() override { return Run; }
    // It overwrites without comparing scores. Whether a score deserves saving is left to the
    // session, and a needless save shows up in Saves.
    void SaveBestWithRun(int32_t best, const std::string& run) override {
        Best = best;
        Run = run;
        ++Saves;
    }
    int32_t Best;
    std::string Run;
    int Saves = 0;
};

// The session's state after each frame is stored, then the recorded text alone is loaded into a
// player and compared frame by frame. Pokes, restarts and About openings therefore have to survive
// the trip through the text.
TEST(Replay, AGamePlayedThroughTheSessionAndItsReplayGoTheSameWay) {
    // Random play with cheat pokes and restarts, and the hotel game; with
    // and without About openings (each draws from the game's generator).
    const struct {
        const char* script;
        uint64_t seed;
        int frames, aboutEvery;
    } cases[] = {
        {"random_1.keys", 1, 12000, 0},
        {"random_3.keys", 3, 12000, 997},
        {"hotel_game.keys", 1, 4000, 450},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        SessionSetup setup;
        setup.Seed = c.seed;
        Session s(setup);
        s.Start();
        const std::vector<FrameState> played = PlayThroughSession(s, GoldenScript(c.script), c.frames, c.aboutEvery);
        // The recording is taken while the session is still alive, and its header must already
        // give the frames and score reached so far.
        const std::string text = s.RecordingText();
        ASSERT_FALSE(text.empty());
        Replay replay;
        ASSERT_EQ(LoadReplay(text, replay).kind, ReplayLoad::Ok);
        // The header is checked here because the replay is moved into the player just below and
        // must not be read afterwards.
        EXPECT_EQ(replay.Header.Frames, c.frames);
        EXPECT_EQ(replay.Header.Score, s.game().Score);
        ReplayPlayer player(std::move(replay));
        for (int f = 1; f <= c.frames; ++f) {
            player.Step();
            // ASSERT stops at the first frame that differs, which is the one worth looking at,
            // since later frames build on it.
            ASSERT_EQ(StateOf(player.game()), played[static_cast<size_t>(f - 1)]) << "frame " << f;
        }
        EXPECT_TRUE(player.Done());
        // Ten minutes of play fit in a short text.
        EXPECT_LT(text.size(), 20u * 1024u * static_cast<size_t>(c.frames) / 18000u + 512u);
    }
}

TEST(Replay, TheSpeedIsWrittenWhereItChangesAndReadBackWithoutChangingThePlay) {
    // A game whose speed goes 100 -> 80 -> 80 -> 100 -> 50: a line at each
    // change and none where it stays; the replay plays as the session did.
    SessionSetup setup;
    setup.Seed = 9;
    Session s(setup);
    s.Start();
    const std::vector<ScriptEvent> script = GoldenScript("random_2.keys");
    const struct {
        // Two entries must leave no line: the 100 at frame 1, the speed a game already has, and
        // the repeated 80 at frame 300. The three real changes are the lines expected further
        // down.
        int from, percent;
    } speeds[] = {{1, 100}, {200, 80}, {300, 80}, {400, 100}, {500, 50}};
    std::vector<FrameState> played;
    Keys held;
    size_t cursor = 0;
    for (int f = 1; f <= 800; ++f) {
        for (const auto& sp : speeds) {
            if (sp.from != f) continue;
            // Starting from the session's current settings means the posted values differ in the
            // speed alone.
            Settings values = s.settings();
            values.GameSpeed = sp.percent;
            s.Post(input::SettingsChosen(values));
        }
        // Only held keys are taken from this script; any restart or poke in it is passed over, but
        // the cursor still moves beyond it.
        for (; cursor < script.size() && script[cursor].frame <= f; ++cursor)
            if (script[cursor].kind == ScriptEvent::KeysHeld) held = script[cursor].keys;
        ASSERT_TRUE(Step(s, held));
        played.push_back(StateOf(s.game()));
    }
    const std::string text = s.RecordingText();
    std::vector<std::string> lines;
    std::istringstream in(text);
    // The spaces around the word pick out whole speed commands, and file order is kept, so the
    // comparison checks frames, values and order together.
    for (std::string line; std::getline(in, line);)
        if (line.find(" speed ") != std::string::npos) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"200 speed 80", "400 speed 100", "500 speed 50"}));
    Replay replay;
    ASSERT_EQ(LoadReplay(text, replay).kind, ReplayLoad::Ok);
    ReplayPlayer player(std::move(replay));
    for (int f = 1; f <= 800; ++f) {
        player.Step();
        ASSERT_EQ(StateOf(player.game()), played[static_cast<size_t>(f - 1)]) << "frame " << f;
    }
    // Speeds outside 1..100 are not a line of a script.
    for (const char* bad : {"5 speed 0\n", "5 speed 101\n", "5 speed x\n", "5 speed\n", "5 speed 50 50\n"}) {
        std::string error;
        EXPECT_FALSE(ParseScript(bad, error).has_value()) << bad;
    }
    std::string error;
    const auto ok = ParseScript("5 speed 1\n6 speed 100\n", error);
    // ASSERT is needed before the dereferences below, which would be undefined on an empty
    // optional. The two lines use 1 and 100, the ends of the allowed range.
    ASSERT_TRUE(ok.has_value()) << error;
    EXPECT_EQ((*ok)[0].kind, ScriptEvent::Speed);
    EXPECT_EQ((*ok)[0].percent, 1);
    EXPECT_EQ((*ok)[1].percent, 100);
}

// The cases sit on both sides of the 120 points the game earns: a best of 119 is beaten and
// replaced, while 120 is only equalled and stays.
TEST(Replay, TheBestRunIsKeptOnlyWithANewBestScoreAndReproducesIt) {
    // The hotel game's first game ends with 120 points.
    const struct {
        int32_t bestBefore;
        bool kept;
    } cases[] = {{0, true}, {119, true}, {120, false}, {5000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bestBefore);
        // A best above zero comes with a placeholder run that is no replay.
        MemoryRunStore store(c.bestBefore, c.bestBefore ? "an older run" : "");
        SessionSetup setup;
        setup.Seed = 1;
        setup.HiScoreStore = &store;
        Session s(setup);
        s.Start();
        PlayThroughSession(s, GoldenScript("hotel_game.keys"), 2500, 0);
        // One save is expected, not merely at least one: playing on to frame 2500 after the game
        // has ended must not save again.
        EXPECT_EQ(store.Saves, c.kept ? 1 : 0);
        if (!c.kept) {
            EXPECT_EQ(store.Best, c.bestBefore);
            continue;
        }
        EXPECT_EQ(store.Best, 120);
        EXPECT_EQ(s.BestRun(), store.Run);
        // The kept text is replayed from scratch, so the score it reaches is compared with the
        // stored one independently of the session that wrote it.
        const VerifyOutcome v = VerifyReplay(store.Run);
        EXPECT_EQ(v.kind, VerifyOutcome::Match) << VerifyLine(v);
        EXPECT_EQ(v.Score, store.Best);
        Replay r;
        ASSERT_EQ(LoadReplay(store.Run, r).kind, ReplayLoad::Ok);
        // The header remembers the best score the game started against, 0 or 119 here, and not the
        // 120 it set.
        EXPECT_EQ(r.Header.BestBefore, c.bestBefore);
        EXPECT_GT(r.Header.Start, 0) << "the frame the game left the title";
    }
}

TEST(Replay, AKeptRunIsUsedOnlyWhenItAgreesWithTheKeptScore) {
    SessionSetup setup;
    setup.Seed = 1;
    // This store must outlive the session that writes to it, because the setup holds only its
    // address; each case below points the setup at a store of its own.
    MemoryRunStore first;
    setup.HiScoreStore = &first;
    {
        // The inner scope ends this session before its run is handed to the cases.
        Session s(setup);
        s.Start();
        PlayThroughSession(s, GoldenScript("hotel_game.keys"), 2500, 0);
    }
    ASSERT_EQ(first.Best, 120);
    // Each case changes one thing against the first: the score beside the run, the text of the
    // run, or its presence. The damaged text is the first half of the real one with a stray line
    // at the cut.
    const struct {
        const char* what;
        int32_t best;
        std::string run;
        bool used;
    } cases[] = {
        {"agrees", 120, first.Run, true},
        {"another score kept", 130, first.Run, false},
        {"damaged", 120, first.Run.substr(0, first.Run.size() / 2) + "x\n", false},
        {"none", 120, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryRunStore store(c.best, c.run);
        setup.HiScoreStore = &store;
        Session s(setup);
        // Start is not called on this session, so the kept run must already have been judged when
        // BestRun is asked.
        EXPECT_EQ(s.BestRun().empty(), !c.used);
        // Without a kept run, watching says so, not that a file is damaged.
        const std::string why = Choose(s, MenuAction::WatchBestRun).Why;
        EXPECT_EQ(s.Status().Watching, c.used);
        if (!c.used) {
            EXPECT_EQ(why, "no best run kept yet");
        }
    }
}

// Two copies of the game saving at once: the directory's lock keeps the
// kept run and the kept score together.
TEST(Replay, TwoCopiesSavingAtOnceKeepARunThatMatchesTheKeptScore) {
    // Genuine runs of rising scores: the hotel game's recording cut at each
    // frame its score rose.
    std::vector<std::pair<int32_t, std::string>> runs;
    {
        SessionSetup setup;
        setup.Seed = 1;
        Session s(setup);
        s.Start();
        const auto script = GoldenScript("hotel_game.keys");
        Keys held;
        size_t cursor = 0;
        for (int f = 1; f <= 1300; ++f) {
            for (; cursor < script.size() && script[cursor].frame <= f; ++cursor)
                if (script[cursor].kind == ScriptEvent::KeysHeld) held = script[cursor].keys;
            // The score is noted before the step, so each pair holds the score after the frame
            // that changed it and the recording up to and including that frame. The last pair is
            // then the highest, which the check after the saves relies on.
            const int32_t before = s.game().Score;
            Step(s, held);
            if (s.game().Score != before) runs.emplace_back(s.game().Score, s.RecordingText());
        }
    }
    // Enough different scores are needed for the two processes to get in each other's way.
    ASSERT_GE(runs.size(), 6u);
    // The process id in the name keeps test programs running side by side out of each other's
    // directory; the directory is also cleared first in case an earlier run left one.
    const fs::path dir = fs::temp_directory_path() / ("dorb-replay-two-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (int round = 0; round < 3; ++round) {
        pid_t children[2];
        for (int c = 0; c < 2; ++c) {
            // Real processes are used rather than threads, as two copies of the game would be. The
            // child leaves through _exit, so it runs neither the remaining tests nor the parent's
            // exit handlers, and it reports back by its exit status alone.
            children[c] = ::fork();
            if (children[c] == 0) {
                // Each copy saves the runs in its own order, again and again.
                std::mt19937 rng(static_cast<unsigned>(round * 2 + c));
                auto order = runs;
                for (int i = 0; i < 20; ++i) {
                    std::shuffle(order.begin(), order.end(), rng);
                    // Results are not looked at here, since a score below the kept one is meant to
                    // be refused and the shuffled order makes that common.
                    for (const auto& [score, text] : order) WriteHiScoreFile(dir.string(), score, RandomTempFileName, text);
                }
                ::_exit(0);
            }
        }
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            // Waiting for both children comes before the directory is read; a child that crashed
            // fails here rather than passing as one that saved less.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const int32_t kept = ReadHiScoreFile(dir.string()).Score;
        // Whatever the order of the saves, the highest score must win, and the run beside it must
        // replay to that same score.
        EXPECT_EQ(kept, runs.back().first);
        const VerifyOutcome v = VerifyReplay(ReadBestRunFile(dir.string()));
        EXPECT_EQ(v.kind, VerifyOutcome::Match) << VerifyLine(v);
        EXPECT_EQ(v.Score, kept);
        std::vector<std::string> names;
        // Listing the whole directory catches temporary and lock files under names the test does
        // not know.
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"Best.replay", "Hiscore.dat"})) << "no lock file, no leftovers";
        fs::remove_all(dir);
    }
}

TEST(Replay, ASaveWithoutItsRunDropsTheOlderRun) {
    const fs::path dir = fs::temp_directory_path() / ("dorb-replay-drop-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    ASSERT_EQ(WriteHiScoreFile(dir.string(), 10, RandomTempFileName, "run of 10").kind, HiScoreSaveResult::Written);
    EXPECT_EQ(ReadBestRunFile(dir.string()), "run of 10");
    // The lower score is turned down as a whole: neither the score nor the run offered with it may
    // replace what is kept.
    EXPECT_EQ(WriteHiScoreFile(dir.string(), 5, RandomTempFileName, "run of 5").kind, HiScoreSaveResult::KeptHigher);
    EXPECT_EQ(ReadBestRunFile(dir.string()), "run of 10") << "a lower score leaves the kept run";
    // No run is passed this time. The run of 10 must go, because beside a score of 20 it would no
    // longer match.
    ASSERT_EQ(WriteHiScoreFile(dir.string(), 20).kind, HiScoreSaveResult::Written);
    EXPECT_EQ(ReadBestRunFile(dir.string()), "");
    EXPECT_FALSE(fs::exists(dir / kBestRunFileName));
    // A link at the run's name is never read through.
    fs::create_symlink(dir / "Hiscore.dat", dir / kBestRunFileName);
    EXPECT_EQ(ReadBestRunFile(dir.string()), "");
    fs::remove_all(dir);
}

// A recorded run, edited line by line into each kind of file --verify meets.
TEST(Replay, VerifyTellsAMatchAMismatchAForeignAndADamagedReplay) {
    SessionSetup setup;
    setup.Seed = 1;
    Session s(setup);
    s.Start();
    // With 300 the About box opens before frames 300, 600, 900 and 1200, which gives the recording
    // the about lines one of the cases edits.
    PlayThroughSession(s, GoldenScript("hotel_game.keys"), 1300, 300);
    const std::string good = s.RecordingText();
    const std::string score = "# score " + std::to_string(s.game().Score);
    // A score above zero is needed for the raised case: appending a 0 turns 50 into 500, but would
    // leave 0 at the same value.
    ASSERT_GT(s.game().Score, 0);
    // Only the first occurrence is replaced. Text that is not found fails the test, so an edit
    // that no longer fits the recording cannot pass unnoticed. Patterns that begin and end with a
    // line break match a whole line, so 76 L is not found inside 176 L.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    // Match and Mismatch are for files that load and are played; Foreign is for another format or
    // game version; Damaged is for the rest. Several edits go just past a limit, such as a start
    // at 1301 in a run of 1300 frames.
    const struct {
        const char* what;
        std::string text;
        VerifyOutcome::Kind kind;
    } cases[] = {
        {"as recorded", good, VerifyOutcome::Match},
        {"score raised", replaced(score, score + "0"), VerifyOutcome::Mismatch},
        {"keys changed", replaced("\n76 L\n", "\n76 R\n"), VerifyOutcome::Mismatch},
        {"About opening left out", replaced(" about\n", " -\n"), VerifyOutcome::Mismatch},
        {"another game version", replaced("# game 1\n", "# game 2\n"), VerifyOutcome::Foreign},
        {"another format", replaced("# dorb-tumbo replay 1\n", "# dorb-tumbo replay 9\n"), VerifyOutcome::Foreign},
        {"empty", "", VerifyOutcome::Damaged},
        {"a key script, no header", "1 F\n2 -\n", VerifyOutcome::Damaged},
        {"header cut short", good.substr(0, good.find("# frames")), VerifyOutcome::Damaged},
        {"bad key", replaced("\n76 L\n", "\n76 Q\n"), VerifyOutcome::Damaged},
        {"frames over the cap", replaced("# frames 1300", "# frames 99999999"), VerifyOutcome::Damaged},
        {"a line past the end", good + "5000 F\n", VerifyOutcome::Damaged},
        {"a line that steers the screens", replaced("\n76 L\n", "\n76 L\n76 menu pause\n"), VerifyOutcome::Damaged},
        {"start past the end", replaced(good.substr(good.find("# start"), good.find('\n', good.find("# start")) - good.find("# start")), "# start 1301"), VerifyOutcome::Damaged},
        {"too large", good + std::string(kMostReplayBytes, '#'), VerifyOutcome::Damaged},
        {"too many lines", good + std::string(kMostReplayLines, '\n'), VerifyOutcome::Damaged},
    };
    for (const auto& c : cases) {
        const VerifyOutcome v = VerifyReplay(c.text);
        EXPECT_EQ(v.kind, c.kind) << c.what << ": " << VerifyLine(v);
    }
}

TEST(Replay, TheDemoStartsAfterTwentySecondsOnTheTitleAndLeavesOnAKey) {
    // The demo shipped for players without a best run is a whole replay of this game.
    const VerifyOutcome shipped = VerifyReplay(ShippedDemo());
    EXPECT_EQ(shipped.kind, VerifyOutcome::Match) << VerifyLine(shipped);
    const struct {
        const char* what;
        bool demoOnTitle;
        bool byPad;  // ended by a pad's move rather than a key
    } cases[] = {{"key", true, false}, {"pad", true, true}, {"no demo asked", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SessionSetup setup;
        setup.Seed = 3;
        setup.DemoOnTitle = c.demoOnTitle;
        Session s(setup);
        s.Start();
        // This stops one step short of the idle limit, so the checks on either side of the next
        // step pin the demo to that exact frame.
        for (int f = 1; f < kDemoIdleFrames; ++f) Step(s, Keys{});
        EXPECT_FALSE(s.Status().ShowingDemo);
        Step(s, Keys{});
        EXPECT_EQ(s.Status().ShowingDemo, c.demoOnTitle);
        // The case without a demo ends here, having shown that the same wait leaves the title
        // alone.
        if (!c.demoOnTitle) continue;
        const FrameState live = StateOf(s.game());
        // The live game's step count is kept so that the end can show that the 200 demo steps and
        // the key press added nothing to it.
        const int64_t stepped = s.Status().FramesStepped;
        for (int f = 0; f < 200; ++f) Step(s, Keys{});
        EXPECT_TRUE(s.Status().ShowingDemo);
        EXPECT_NE(s.Picture().Pixels, s.game().Screen.Pixels) << "the demo is shown";
        EXPECT_EQ(StateOf(s.game()), live) << "the live game stands still";
        if (c.byPad) {
            Keys fire;
            fire.Fire = true;
            // The fire that ends the demo is the same button that could start a game from the
            // title. The second step, with it still down, shows that it has to be let go first.
            Step(s, fire);
            EXPECT_FALSE(s.Status().ShowingDemo);
            Step(s, fire);  // still held: not passed on to the title
            EXPECT_EQ(s.game().Scene, kSceneTitle);
        } else {
            Press(s, "Space");
            EXPECT_FALSE(s.Status().ShowingDemo);
            EXPECT_EQ(StateOf(s.game()), live) << "nothing of the live game changed";
            EXPECT_EQ(s.Status().FramesStepped, stepped);
            EXPECT_EQ(s.Picture().Pixels, s.game().Screen.Pixels);
            EXPECT_TRUE(s.Status().MovesHeld == Keys{}) << "the key that ended the demo is not held";
        }
    }
}

TEST(Replay, WatchingChangesAndSavesNothing) {
    MemoryRunStore store;
    SessionSetup setup;
    setup.Seed = 1;
    setup.HiScoreStore = &store;
    Session s(setup);
    s.Start();
    PlayThroughSession(s, GoldenScript("hotel_game.keys"), 2000, 0);
    // Exactly one save must have happened before watching, both to have a run to watch and as the
    // count compared afterwards.
    ASSERT_EQ(store.Saves, 1);
    const FrameState live = StateOf(s.game());
    const std::string recording = s.RecordingText();
    std::string why;
    ASSERT_TRUE(s.WatchReplay(s.BestRun(), &why)) << why;
    int shown = 0;
    Press(s, "Space");  // fire: fast forward
    // The limit of 5000 steps ends the loop even if the shown run does not stop by itself; the
    // check after it then fails instead of the test hanging.
    while (s.Status().Watching && shown < 5000) {
        Step(s, Keys{});
        ++shown;
    }
    EXPECT_FALSE(s.Status().Watching) << "the run ends and the live game returns";
    // The kept run was saved within the 2000 frames played, so at four frames a step it needs at
    // most 500 steps, plus the hold at the end and 50 to spare. At normal speed a run of nearly
    // that length would go past the limit.
    EXPECT_LT(shown, 2000 / kFastForwardFrames + kShownHoldFrames + 50) << "four frames a step";
    EXPECT_EQ(StateOf(s.game()), live);
    EXPECT_EQ(store.Saves, 1) << "the watched game's best score is not saved";
    EXPECT_EQ(s.RecordingText(), recording) << "nor recorded";
    // A replay of another game version is refused with a reason that names the version, and the
    // session stays on the live game.
    EXPECT_FALSE(s.WatchReplay("# dorb-tumbo replay 1\n# game 0\n", &why));
    EXPECT_NE(why.find("version"), std::string::npos) << why;
    EXPECT_FALSE(s.Status().Watching);
}

// The marks over a shown game keep clear of its score and lives: every
// pixel those two draw is left as the game drew it, in the hotel, in
// subgames, the bar, a side room and the museum; and the mark is there.
TEST(Replay, TheMarksLeaveTheScoreAndTheLivesUncovered) {
    const char* const runs[] = {"hotel_game.keys", "door_5.keys", "door_12.keys", "door_100.keys", "door_103.keys",
                                "door_600.keys"};
    const char* const marks[] = {"DEMO", "REPLAY", "REPLAY X4"};
    for (const char* run : runs) {
        SCOPED_TRACE(run);
        SessionSetup setup;
        setup.Seed = 1;
        Session s(setup);
        s.Start();
        const std::vector<ScriptEvent> script = GoldenScript(run);
        Keys held;
        size_t cursor = 0;
        int checked = 0;
        for (int f = 1; f <= 1600; ++f) {
            for (; cursor < script.size() && script[cursor].frame <= f; ++cursor)
                if (script[cursor].kind == ScriptEvent::KeysHeld) held = script[cursor].keys;
            Step(s, held);
            const Game& g = s.game();
            // Every ninth frame is enough: 1600 frames give 177 samples, and each one draws the
            // frame again and compares three marks pixel by pixel.
            if (f % 9 != 0) continue;
            const bool counters = g.Sprites[kScoreSlot].Visible || g.Sprites[kLivesSlot].Visible;
            // Frames with neither counter visible have nothing to cover and are left out; the
            // count at the end makes sure this does not skip nearly everything.
            if (!counters) continue;
            // The counters' own pixels: where the screen differs from the
            // same frame drawn without them.
            Game bare = g;
            // The sprites are hidden in a copy, so the live game goes on unchanged.
            bare.Sprites[kScoreSlot].Visible = 0;
            bare.Sprites[kLivesSlot].Visible = 0;
            Bitmap without = g.Screen;
            // Redrawing onto a copy of the screen gives the same frame without the two counters,
            // so any pixel that differs from the real screen belongs to them.
            DrawFrame(bare, without);
            for (const char* mark : marks) {
                Bitmap marked = g.Screen;
                DrawReplayMark(g, marked, mark);
                int covered = 0, changed = 0;
                for (size_t i = 0; i < marked.Pixels.size(); ++i) {
                    changed += marked.Pixels[i] != g.Screen.Pixels[i];
                    // A pixel counts as covered only if a counter drew it and the mark changed it.
                    // A mark over plain background raises changed alone.
                    covered += without.Pixels[i] != g.Screen.Pixels[i] && marked.Pixels[i] != g.Screen.Pixels[i];
                }
                EXPECT_EQ(covered, 0) << mark << " covers the counters at frame " << f << " (scene " << g.Scene << ")";
                // Without this, a mark that draws nothing at all would pass the check for covered
                // pixels.
                EXPECT_GT(changed, 40) << mark << " is not drawn at frame " << f;
            }
            ++checked;
        }
        EXPECT_GT(checked, 20) << "frames with the counters shown";
    }
}

// The first picture of a demo or a watched run is one its game drew: not
// the blank screen before its first frame, and for the demo, which follows
// the live title, not a second title whose logo is still sliding in.
TEST(Replay, AShownRunStartsOnAPictureItsGameDrew) {
    // Counts the different colours in a bitmap. The pixels are copied and sorted first, because
    // std::unique only drops equal neighbours.
    const auto colours = [](const Bitmap& b) {
        std::vector<Colour> c(b.Pixels.begin(), b.Pixels.end());
        std::sort(c.begin(), c.end());
        return std::unique(c.begin(), c.end()) - c.begin();
    };
    Game title;
    title.Scene = kSceneTitle;
    const struct {
        const char* what;
        bool demo;
    } cases[] = {{"demo", true}, {"watched", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SessionRuns runs(nullptr, 1, true);
        runs.Load();
        if (c.demo) {
            // The same title is handed in with no keys until the demo starts. The loop stops at
            // once when it does, so the picture examined is the first one shown; the bound makes a
            // demo that does not start fail the next line.
            for (int f = 0; f < kDemoIdleFrames && !runs.Showing(); ++f) runs.AfterFrame(title, Keys{});
            ASSERT_TRUE(runs.ShowingDemo());
        } else {
            std::string why;
            ASSERT_TRUE(runs.Watch(ShippedDemo(), &why)) << why;
        }
        const Game& shown = runs.ShownGame();
        EXPECT_GT(colours(shown.Screen), 8) << "a drawn picture, not a blank screen";
        // Both cases can play the same shipped run, yet they must open differently: the demo skips
        // the title and the watched run begins on it.
        if (c.demo) EXPECT_NE(shown.Scene, kSceneTitle) << "the demo opens on its game, the title was just shown";
        else EXPECT_EQ(shown.Scene, kSceneTitle) << "a watched run keeps its lead-in";
    }
}

}  // namespace
