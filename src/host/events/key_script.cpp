// Key scripts: dorb-sim's input files and the body of every replay. A line
// is "FRAME KEYS", "FRAME poke ADDRESS VALUE", "FRAME restart" or
// "FRAME about", "FRAME speed PERCENT"; '#' starts a comment. README.md has the whole format.
#include "host/events/key_script.h"

#include "base/text_split.h"

#include "host/input/bindings.h"
#include "host/input/pads.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Splits a line into words; a word in double quotes may hold blanks or be empty.
bool SplitWords(const std::string& line, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // Blanks at the end of a line stop here, so they add no empty word.
        if (i >= line.size()) break;
        std::string word;
        // A quote opens a quoted word just at the word's start; further in, it is an ordinary
        // character. No escape exists, so the next quote always closes.
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            word = line.substr(i + 1, close - i - 1);
            // The next word may follow the closing quote without a blank: "a"b gives the two words
            // a and b.
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word.push_back(line[i++]);
        }
        words.push_back(word);
    }
    return true;
}

}  // namespace

// Takes plain digits without a sign, from 1 up. Nine digits at most keep the value within an int
// (999999999), and leading zeros are allowed, so 007 is 7. On failure out is left as it was.
bool ParseScriptFrame(const std::string& s, int& out) {
    if (s.empty() || s.size() > 9) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < 1) return false;
    out = v;
    return true;
}

namespace {

// A screen coordinate, 0 up to (not including) limit.
bool ParseCoordinate(const std::string& s, int limit, int& out) {
    // Digits only and at most three of them, so std::stoi cannot throw. Unlike ParseScriptFrame,
    // this writes out even when the value then proves too large.
    if (s.empty() || s.size() > 3 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(s);
    return out < limit;
}

}  // namespace

// Turns the text into events line by line. The first bad line rejects the whole script, with its
// number in error; on success error is not touched. An empty text gives an empty list, not a
// failure.
std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptEvent> events;
    // Editors that save UTF-8 with a byte-order mark put it before the first line.
    const bool bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    int lineNo = 0;
    for (std::string& line : SplitOn(std::string_view(text).substr(bom ? 3 : 0), '\n')) {
        // Counted before blank and comment lines are skipped, so the numbers in messages match the
        // file as an editor shows it.
        ++lineNo;
        // Files with CRLF line ends leave the carriage return here, and SplitWords would take it
        // as part of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A '#' outside quotes starts a comment.
        bool quoted = false;
        // Quotes are tracked so that a line like 10 poke "A#1" 5 # note loses its note but keeps
        // the quoted A#1.
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') quoted = !quoted;
            if (line[i] == '#' && !quoted) {
                line.resize(i);
                break;
            }
        }
        std::vector<std::string> words;
        if (!SplitWords(line, words)) {
            error = "line " + std::to_string(lineNo) + ": unclosed quote";
            return std::nullopt;
        }
        if (words.empty()) continue;
        ScriptEvent ev;
        if (!ParseScriptFrame(words[0], ev.frame)) {
            error = "line " + std::to_string(lineNo) + ": bad frame number '" + words[0] + "'";
            return std::nullopt;
        }
        // Returns nullopt, so a branch can set the message and leave the parser in one statement.
        const auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return std::nullopt;
        };
        // A form is told by its word count together with its second word; a known word with the
        // wrong count falls through to the later branches.
        if (words.size() == 3 && words[1] == "key") {
            ev.kind = ScriptEvent::Key;
            // The canonical name is stored, not the spelling in the file; an empty one means the
            // key is unknown.
            ev.name = CanonicalKeyName(words[2]);
            if (ev.name.empty()) return fail("'" + words[2] + "' is not a key");
        } else if (words.size() == 3 && words[1] == "pad") {
            ev.kind = ScriptEvent::Pad;
            const std::optional<PadButton> b = PadButtonFromName(words[2]);
            if (!b) return fail("'" + words[2] + "' is not a pad button");
            ev.name = InfoOf(*b).Name;
        } else if (words.size() == 3 && words[1] == "menu") {
            ev.kind = ScriptEvent::Menu;
            ev.name = words[2];
            // Just these entries are taken from scripts; other menu names, such as watch or quit,
            // are refused.
            if (ev.name != "restart" && ev.name != "pause" && ev.name != "options" && ev.name != "hall" &&
                ev.name != "daily")
                return fail("the menu has no entry '" + words[2] + "' (restart, pause, options, hall, daily)");
        } else if (words.size() == 4 && words[1] == "tap") {
            ev.kind = ScriptEvent::Tap;
            if (!ParseCoordinate(words[2], kScreenWidth, ev.x) || !ParseCoordinate(words[3], kScreenHeight, ev.y))
                return fail("bad point '" + words[2] + " " + words[3] + "' (0..289, 0..229)");
        } else if (words.size() == 3 && words[1] == "speed") {
            ev.kind = ScriptEvent::Speed;
            // The frame parser already refuses 0 and signs, so checking the upper end is enough
            // for 1 to 100.
            if (!ParseScriptFrame(words[2], ev.percent) || ev.percent > 100)
                return fail("bad speed '" + words[2] + "' (1 to 100 percent)");
        } else if (words.size() == 2 && words[1] != "poke" && words[1] != "restart" && words[1] != "about") {
            // The bare "FRAME KEYS" form. The three words are kept out of it so that "5 poke" gets
            // the message listing the forms instead of "bad key 'p'", and so that restart and
            // about reach their own branches below.
            ev.kind = ScriptEvent::KeysHeld;
            // Only a quoted empty word can get here, as SplitWords makes no other empty ones.
            if (words[1].empty()) {
                error = "line " + std::to_string(lineNo) + ": no keys (write - for none)";
                return std::nullopt;
            }
            // A dash leaves all five keys false, which is how a script lets go of everything.
            if (words[1] != "-") {
                // Letters may come in any order and repeat without effect, but must be capitals:
                // FL and LF hold the same keys.
                for (char c : words[1]) {
                    switch (c) {
                        case 'L': ev.keys.Left = true; break;
                        case 'R': ev.keys.Right = true; break;
                        case 'U': ev.keys.Up = true; break;
                        case 'D': ev.keys.Down = true; break;
                        case 'F': ev.keys.Fire = true; break;
                        default:
                            error = "line " + std::to_string(lineNo) + ": bad key '" + std::string(1, c) + "'";
                            return std::nullopt;
                    }
                }
            }
        } else if (words.size() == 2 && words[1] == "restart") {
            ev.kind = ScriptEvent::Restart;
        } else if (words.size() == 2 && words[1] == "about") {
            ev.kind = ScriptEvent::About;
        } else if (words.size() == 4 && words[1] == "poke") {
            ev.kind = ScriptEvent::Poke;
            // Both words are kept as text and not checked here, so a poke with a nonsense address
            // still parses.
            ev.address = words[2];
            ev.value = words[3];
        } else {
            error = "line " + std::to_string(lineNo) +
                    ": expected 'FRAME KEYS', 'FRAME poke ADDRESS VALUE', 'FRAME restart', 'FRAME about', "
                    "'FRAME speed PERCENT', 'FRAME key NAME', 'FRAME menu ENTRY' or 'FRAME tap X Y'";
            return std::nullopt;
        }
        events.push_back(ev);
    }
    // Frame order, keeping file order within a frame.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return events;
}


// The reverse of the KEYS word in ParseScript, in the fixed order L, R, U, D, F. No keys gives a
// dash, since the parser refuses an empty word.
std::string KeysWord(const Keys& keys) {
    std::string w;
    if (keys.Left) w += 'L';
    if (keys.Right) w += 'R';
    if (keys.Up) w += 'U';
    if (keys.Down) w += 'D';
    if (keys.Fire) w += 'F';
    return w.empty() ? "-" : w;
}

// The format has no escapes, so a double quote would close the word early and a line break would
// end the line, even inside quotes.
bool ScriptWordWritable(const std::string& text) {
    for (char c : text)
        if (c == '"' || c == '\n' || c == '\r') return false;
    return true;
}

// Adds quotes where SplitWords or the comment search would otherwise cut or lose the word: A B
// becomes "A B", and an empty text becomes a pair of quotes. Text must pass ScriptWordWritable
// first, as a double quote in it is not looked for here.
std::string ScriptWord(const std::string& text) {
    bool plain = !text.empty();
    // The cast keeps bytes from 0x80 up from counting as control characters where char is signed.
    for (char c : text)
        if (c == ' ' || c == '\t' || c == '#' || static_cast<unsigned char>(c) < ' ') plain = false;
    return plain ? text : "\"" + text + "\"";
}

namespace {

// A cap as people say it: "8 MiB", "256 KiB", "64 bytes".
std::string SizeInWords(size_t bytes) {
    // Only whole multiples use the larger unit: 262144 gives "256 KiB", 1536 stays "1536 bytes".
    // Zero divides evenly by everything, so it is sent on to "0 bytes".
    if (bytes != 0 && bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
    if (bytes != 0 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

// Reads the whole file into text, which may hold up to most bytes inclusive. On failure text may
// be left with the part read so far, so callers must go by the result.
bool ReadScriptFile(const std::string& path, const std::string& what, size_t most, ScriptSource source,
                    std::string& text, std::string& error) {
    const auto fail = [&](const std::string& why) {
        error = "cannot read " + what + " '" + path + "': " + why;
        return false;
    };
    // Opened without waiting for a FIFO's writer; the regular-file check
    // comes before anything is read.
    const int flags = O_RDONLY | O_NOCTTY | O_CLOEXEC | (source == ScriptSource::RegularFile ? O_NONBLOCK : 0);
    // O_NOCTTY keeps a terminal opened by path from becoming the process's controlling one, and
    // O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) return fail(std::strerror(errno));
    if (source == ScriptSource::RegularFile) {
        struct stat st {};
        // Asks about the open descriptor, not the path, so the file checked is the one read even
        // if the path is replaced meanwhile.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return fail("not a regular file");
        }
    }
    text.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal that arrives before any data is no failure; the read is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved first, because close may overwrite errno and the message would then give the
            // wrong reason.
            const int problem = n < 0 ? errno : 0;
            ::close(fd);
            return n == 0 || fail(std::strerror(problem));
        }
        text.append(buffer, static_cast<size_t>(n));
        // Checked after each chunk instead of from the file's stated size, so a source without an
        // end stops too, at most one buffer past the cap.
        if (text.size() > most) {
            ::close(fd);
            error = what + " '" + path + "' is larger than " + SizeInWords(most);
            return false;
        }
    }
}
