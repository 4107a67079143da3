// dorb-sim: the game without a window. See README.md for the command line.
#include <QImage>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "assets/sheets.h"
#include "game/frame.h"
#include "host/runs/daily.h"
#include "host/runs/hall.h"
#include "host/runs/ranked_rules.h"
#include "host/runs/replay.h"
#include "host/runs/session_hall.h"
#include "host/session/post_script.h"
#include "host/session/session.h"
#include "sim.h"
#include "sound/synth.h"
#include "state/hiscore_file.h"
#include "wav_writer.h"

namespace {

// Parses the command line and runs the game without a window for a fixed number of frames, or does
// one of three shorter jobs instead. Exporting the sheets, verifying a replay and printing the
// hall are tried in that order, and each returns before a Session is built. Otherwise the outputs
// are opened, a Session is set up with the stores and options, and a loop posts the script's
// events, ticks once and then collects trace, sound and pictures. Trace and recording are flushed
// and checked at the end, since buffered writes can fail late.
const char* const kUsage =
    "usage: dorb-sim [--seed N] [--frames N] [--keys FILE] [--trace FILE]\n"
    "                [--png DIR --png-frames LIST] [--hiscore-dir DIR] [--export-sheets DIR]\n"
    "                [--audio FILE.wav] [--settings FILE.ini] [--record FILE] [--verify FILE] [--demo]\n"
    "                [--trace-without-sounds] [--daily YYYY-MM-DD] [--today YYYY-MM-DD]\n"
    "                [--initials ABC] [--ask-initials] [--print-hall] [--ranked]\n";

// Returns the exit status as well as printing, so that callers can leave with "return Fail(...)".
// Status 2 means the run could not be done; a replay that was judged and found wanting gives 1
// instead.
int Fail(const std::string& message) {
    std::fprintf(stderr, "dorb-sim: %s\n", message.c_str());
    return 2;
}

// Fills the image through scanLine, row by row, because Qt may pad rows. The top byte is forced to
// 0xFF, as Format_RGB32 expects.
QImage ToImage(const Bitmap& b) {
    QImage img(b.Width, b.Height, QImage::Format_RGB32);
    for (int y = 0; y < b.Height; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int x = 0; x < b.Width; ++x) line[x] = 0xFF000000u | b.At(x, y);
    }
    return img;
}

// Makes dir (and its parents) for output files; false with one line in error.
bool MakeOutputDir(const std::string& dir, const std::string& what, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The second test of ec looks at what is_directory left there: a failed lookup keeps its own
    // message, while a successful lookup that finds something other than a directory gets
    // not_a_directory.
    if (!ec && !std::filesystem::is_directory(dir, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) error = "cannot use " + what + " '" + dir + "': " + ec.message();
    return !ec;
}

// Accepts a whole decimal number within min..max. Nineteen characters is the length of INT64_MAX;
// a 19-digit number above it makes stoll throw, which counts as a bad number. For "12x" stoll
// stops after 2 of 3 characters, so the comparison with used rejects it. On a range failure out
// has already been overwritten, so callers must not use it after false.
bool ParseNumber(const std::string& s, long long min, long long max, long long& out) {
    if (s.empty() || s.size() > 19) return false;
    size_t used = 0;
    try {
        out = std::stoll(s, &used, 10);
    } catch (...) {
        return false;
    }
    return used == s.size() && out >= min && out <= max;
}

}  // namespace

// Options are all parsed before any work starts, so a bad value stops the run whatever its
// position. When several modes are asked for, the first one tested below wins and the rest are
// ignored.
int Run(int argc, char** argv) {
    long long seed = 1, frames = 1;
    std::string keysFile, traceFile, pngDir, pngFrames, hiscoreDir, exportDir, audioFile, settingsFile;
    std::string recordFile, verifyFile, dailyDay, today, initials;
    bool seedGiven = false, framesGiven = false, demo = false, traceSounds = true, askInitials = false,
         printHall = false, ranked = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--demo") {
            demo = true;
            continue;
        }
        if (arg == "--trace-without-sounds") {  // the trace without its "sounds" field
            traceSounds = false;
            continue;
        }
        if (arg == "--ask-initials") {  // the initials entry opens, worked by the script
            askInitials = true;
            continue;
        }
        if (arg == "--print-hall") {
            printHall = true;
            continue;
        }
        if (arg == "--ranked") {  // --verify holds the replay to the board's rules
            ranked = true;
            continue;
        }
        // Records that the option was present, not its value: an explicit "--seed 1" equals the
        // default but must still win over the seed in a replay's header.
        seedGiven = seedGiven || arg == "--seed";
        framesGiven = framesGiven || arg == "--frames";
        // From here on an option takes the next argument whatever it looks like, so "--trace
        // --demo" writes a trace to a file called "--demo". Options without a value must therefore
        // be handled above, with continue. An unknown option in last place is reported as missing
        // its value.
        if (i + 1 >= argc) return Fail("missing value after " + arg);
        const std::string value = argv[++i];
        if (arg == "--seed") {
            if (!ParseNumber(value, 0, INT64_MAX, seed)) return Fail("bad --seed '" + value + "'");
        } else if (arg == "--frames") {
            if (!ParseNumber(value, 0, 100000000, frames)) return Fail("bad --frames '" + value + "'");
        } else if (arg == "--keys") keysFile = value;
        else if (arg == "--trace") traceFile = value;
        else if (arg == "--png") pngDir = value;
        else if (arg == "--png-frames") pngFrames = value;
        else if (arg == "--hiscore-dir") hiscoreDir = value;
        else if (arg == "--export-sheets") exportDir = value;
        else if (arg == "--audio") audioFile = value;
        else if (arg == "--record") recordFile = value;
        else if (arg == "--verify") verifyFile = value;
        else if (arg == "--settings") settingsFile = value;
        else if (arg == "--daily" || arg == "--today") {
            if (!ParseDay(value)) return Fail("bad " + arg + " '" + value + "' (YYYY-MM-DD)");
            (arg == "--daily" ? dailyDay : today) = value;
        } else if (arg == "--initials") {
            if (!ValidInitials(value)) return Fail("bad --initials '" + value + "' (three of A to Z or .)");
            initials = value;
        }
        else return Fail("unknown argument '" + arg + "'");
    }

    std::string error;
    if (!exportDir.empty()) {
        if (!MakeOutputDir(exportDir, "--export-sheets", error)) return Fail(error);
        const PaintedSheets& sheets = GetPaintedSheets();
        if (!ToImage(sheets.Back).save(QString::fromStdString(exportDir + "/back.png")) ||
            !ToImage(sheets.Sprites).save(QString::fromStdString(exportDir + "/sprites.png")))
            return Fail("cannot write the sheets to '" + exportDir + "'");
        return 0;
    }

    // Tested after the export branch, so --export-sheets together with a lone --ranked still
    // exports.
    if (ranked && verifyFile.empty()) return Fail("--ranked goes with --verify");
    if (!verifyFile.empty()) {
        // One line: the replayed score and whether the header agrees, or
        // with --ranked the board's verdict on it as a ranked game.
        std::string text;
        if (!ReadScriptFile(verifyFile, "key script", kMostKeyScriptBytes, ScriptSource::FileOrPipe, text, error))
            return Fail(error);
        if (ranked) {
            const RankedVerdict v = JudgeRankedReplay(text);
            std::printf("%s\n", RankedVerdictLine(v).c_str());
            return v.kind == RankedVerdict::Accepted ? 0 : 1;
        }
        const VerifyOutcome v = VerifyReplay(text);
        std::printf("%s\n", VerifyLine(v).c_str());
        // Three results for scripts to tell apart: 0 when the replay matches, 1 when it was
        // compared and differs, 2 for every other outcome. The ranked branch above has just 0 and
        // 1 for its verdicts.
        return v.kind == VerifyOutcome::Match ? 0 : v.kind == VerifyOutcome::Mismatch ? 1 : 2;
    }

    if (printHall) {
        // One line an entry of the main table (of the day's with --daily):
        // rank, initials, score, date, replay file.
        if (hiscoreDir.empty()) return Fail("--print-hall needs --hiscore-dir");
        DirHallFiles files(hiscoreDir);
        // Set from inside the callback, which captures it by reference. One warning during Load is
        // enough to end with status 2 before any entry is printed.
        bool refused = false;
        HallStore hall(files, [&](const std::string& line) {
            refused = true;
            std::fprintf(stderr, "dorb-sim: %s\n", line.c_str());
        });
        hall.Load();
        if (refused) return 2;
        // Only entries whose replay, played through, gives their score.
        int rank = 0;
        // The rank is raised only when a line is printed, so entries that fail leave no gap: if
        // the second of three does not match, the other two appear as 1 and 2. Each entry costs a
        // full replay, which makes a long table slow to print.
        for (const HallEntry* e : HallTable(hall.hall(), dailyDay))
            if (VerifyReplay(e->Replay).kind == VerifyOutcome::Match)
                std::printf("%d %s %d %s %s\n", ++rank, e->Initials.c_str(), e->Score, e->Date.c_str(),
                        files.Where(e->ReplayName).c_str());
        return 0;
    }

    std::set<int> pngSet;
    // Comparing the two empty() results catches either option given without the other.
    if (pngDir.empty() != pngFrames.empty()) return Fail("--png and --png-frames go together");
    if (!pngDir.empty()) {
        auto list = ParseFrameList(pngFrames, &error);
        if (!list) return Fail(error);
        pngSet = *list;
    }

    std::vector<ScriptEvent> script;
    if (!keysFile.empty()) {
        std::string text;
        if (!ReadScriptFile(keysFile, "key script", kMostKeyScriptBytes, ScriptSource::FileOrPipe, text, error))
            return Fail(error);
        auto parsed = ParseScript(text, error);
        if (!parsed) return Fail(keysFile + ": " + error);
        script = std::move(*parsed);
        // A replay's header gives the seed and the frames not given here.
        Replay replay;
        // A plain key script need not load as a replay; then the command line's values or the
        // defaults stand. With a header, "--keys FILE --frames 10" keeps the header's seed but
        // stops after 10 frames.
        if (LoadReplay(text, replay).kind == ReplayLoad::Ok) {
            if (!seedGiven) seed = static_cast<long long>(replay.Header.Seed);
            if (!framesGiven) frames = replay.Header.Frames;
            if (dailyDay.empty()) dailyDay = replay.Header.Daily;
        }
    }
    if (!hiscoreDir.empty()) {
        std::error_code ec;
        const bool isDir = std::filesystem::is_directory(hiscoreDir, ec);
        if (!ec && !isDir) return Fail("no such directory '" + hiscoreDir + "'");
        // Opens the directory just to prove that it can be read, and closes it at once. A failure
        // here ends the run before any frame is played; ec is preferred for the message because
        // open is skipped when the lookup failed.
        const int fd = ec ? -1 : ::open(hiscoreDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return Fail("cannot use --hiscore-dir '" + hiscoreDir + "': " +
                        (ec ? ec.message() : std::string(std::strerror(errno))));
        ::close(fd);
    }
    if (!pngDir.empty() && !MakeOutputDir(pngDir, "--png", error)) return Fail(error);

    std::unique_ptr<std::ofstream> trace;
    if (!traceFile.empty()) {
        // Opened and truncated before the run, so an unwritable path is reported at once and an
        // older trace is gone even if a later step fails.
        trace = std::make_unique<std::ofstream>(traceFile, std::ios::binary | std::ios::trunc);
        if (!*trace) return Fail("cannot write trace '" + traceFile + "'");
    }

    // Without --hiscore-dir the best score lives for this run only.
    std::unique_ptr<ScoreStore> store;
    // Stays null without --hiscore-dir, and the session is then given no hall files.
    std::unique_ptr<HallFiles> hallFiles;
    if (hiscoreDir.empty()) {
        store = std::make_unique<MemoryScoreStore>();
    } else {
        store = std::make_unique<HiScoreFileStore>(hiscoreDir, WarnOnStderr("dorb-sim"));
        hallFiles = std::make_unique<DirHallFiles>(hiscoreDir);
    }
    // The whole run's sound: each frame's events start their sounds, then
    // one frame period of samples is mixed.
    std::unique_ptr<WavWriter> audio;
    if (!audioFile.empty()) {
        audio = std::make_unique<WavWriter>();
        if (!audio->Open(audioFile, kSampleRate)) return Fail("cannot write audio '" + audioFile + "'");
    }

    // The same session the window runs, with the settings of --settings or
    // the defaults in memory.
    std::unique_ptr<SettingsStore> settings;
    if (!settingsFile.empty()) {
        std::error_code ec;
        if (std::filesystem::is_directory(settingsFile, ec)) return Fail("--settings '" + settingsFile + "' is a directory");
        settings = std::make_unique<SettingsStore>(SettingsFile(settingsFile), WarnOnStderr("dorb-sim"));
    }
    // The setup carries raw pointers to settings, store and hallFiles. Those owners are declared
    // before the session, so they are destroyed after it; keep that order when moving code.
    SessionSetup setup;
    setup.Settings = settings.get();
    setup.WindowControls = true;  // the options screen as the desktop shows it
    setup.Seed = static_cast<uint64_t>(seed);
    setup.HiScoreStore = store.get();
    setup.MixSound = audio != nullptr;
    setup.DemoOnTitle = demo;
    setup.Hall = hallFiles.get();
    setup.AskInitials = askInitials;
    setup.Initials = initials;
    setup.HallWarn = WarnOnStderr("dorb-sim");
    // The day of the hall's entries: --today, the daily challenge's, or the clock's.
    setup.Today = !today.empty() ? today : !dailyDay.empty() ? dailyDay : TodayUtc();
    Session session(setup);
    session.Start();
    if (!dailyDay.empty()) session.StartDaily(dailyDay);
    const Game& game = session.game();

    size_t cursor = 0;
    // Frames count from 1, the numbering used by the script, the trace and --png-frames. With
    // --frames 0 the loop is skipped, but the output files are still created and closed properly
    // below.
    for (int frame = 1; frame <= frames; ++frame) {
        PostScriptFrame(session, script, cursor, frame);
        // Events are posted before the tick so that they are there for the frame they are numbered
        // for. The trace gets a line whether or not the game stepped, but sound is written only
        // when it did: 100 frames with 10 of them waiting give 100 trace lines and 90 frames of
        // sound.
        const bool stepped = session.Tick(kFrameDueNow).Stepped;
        if (trace) *trace << TraceLine(game, frame, traceSounds) << '\n';
        // A game that waits (on the options screen) is silent, as the
        // desktop's sound device waits with it.
        if (audio && stepped &&
            !audio->Write(session.FrameSound().data(), static_cast<int>(session.FrameSound().size())))
            return Fail("cannot write audio '" + audioFile + "'");
        // Frame 7 becomes frame-00007.png, padded so that names sort in order up to 99999. A
        // listed frame beyond the end of the run is passed over without a message.
        if (pngSet.count(frame)) {
            char name[64];
            std::snprintf(name, sizeof name, "/frame-%05d.png", frame);
            if (!ToImage(session.Picture()).save(QString::fromStdString(pngDir + name)))
                return Fail("cannot write '" + pngDir + name + "'");
        }
    }
    // Writes in the loop are not checked one by one; a failed stream stays failed, so this single
    // test after flushing covers them all.
    if (trace && !trace->flush()) return Fail("cannot write trace '" + traceFile + "'");
    if (!recordFile.empty()) {
        const std::string text = session.RecordingText();
        // Empty text is the session's sign that there is no recording to save, and it is tested
        // before the file is opened so that an existing replay is not truncated.
        if (text.empty()) return Fail("the run is too long to record");
        std::ofstream out(recordFile, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) return Fail("cannot write replay '" + recordFile + "'");
    }
    if (audio && !audio->Finish()) return Fail("cannot write audio '" + audioFile + "'");
    return 0;
}

int main(int argc, char** argv) {
    // Every file-system call above checks its error; this is the last guard,
    // so that nothing ends in an uncaught exception.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        // Gives an exception the same prefix and status 2 as any other failure.
        return Fail(e.what());
    }
}
