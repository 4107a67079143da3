// The simulator's script parsing, trace writing and frame loop pieces.
#include "sim.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "game/frame.h"
#include "state/cheats.h"

namespace {

// Splits a line into words; a word in double quotes may hold blanks or be empty.
bool SplitWords(const std::string& line, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word.push_back(line[i++]);
        }
        words.push_back(word);
    }
    return true;
}

bool ParsePositive(const std::string& s, int& out) {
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

// A screen coordinate, 0 up to (not including) limit.
bool ParseCoordinate(const std::string& s, int limit, int& out) {
    if (s.empty() || s.size() > 3 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(s);
    return out < limit;
}

}  // namespace

std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptEvent> events;
    // Editors that save UTF-8 with a byte-order mark put it before the first line.
    const bool bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::istringstream in(bom ? text.substr(3) : text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A '#' outside quotes starts a comment.
        bool quoted = false;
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
        if (!ParsePositive(words[0], ev.frame)) {
            error = "line " + std::to_string(lineNo) + ": bad frame number '" + words[0] + "'";
            return std::nullopt;
        }
        const auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return std::nullopt;
        };
        if (words.size() == 3 && words[1] == "key") {
            ev.kind = ScriptEvent::Key;
            ev.name = CanonicalKeyName(words[2]);
            if (ev.name.empty()) return fail("'" + words[2] + "' is not a key");
        } else if (words.size() == 3 && words[1] == "menu") {
            ev.kind = ScriptEvent::Menu;
            ev.name = words[2];
            if (ev.name != "restart" && ev.name != "pause" && ev.name != "options")
                return fail("the menu has no entry '" + words[2] + "' (restart, pause, options)");
        } else if (words.size() == 4 && words[1] == "tap") {
            ev.kind = ScriptEvent::Tap;
            if (!ParseCoordinate(words[2], kScreenWidth, ev.x) || !ParseCoordinate(words[3], kScreenHeight, ev.y))
                return fail("bad point '" + words[2] + " " + words[3] + "' (0..289, 0..229)");
        } else if (words.size() == 2 && words[1] != "poke" && words[1] != "restart") {
            ev.kind = ScriptEvent::KeysHeld;
            if (words[1].empty()) {
                error = "line " + std::to_string(lineNo) + ": no keys (write - for none)";
                return std::nullopt;
            }
            if (words[1] != "-") {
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
        } else if (words.size() == 4 && words[1] == "poke") {
            ev.kind = ScriptEvent::Poke;
            ev.address = words[2];
            ev.value = words[3];
        } else {
            error = "line " + std::to_string(lineNo) +
                    ": expected 'FRAME KEYS', 'FRAME poke ADDRESS VALUE', 'FRAME restart', 'FRAME key NAME', "
                    "'FRAME menu ENTRY' or 'FRAME tap X Y'";
            return std::nullopt;
        }
        events.push_back(ev);
    }
    // Frame order, keeping file order within a frame.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return events;
}

std::optional<std::set<int>> ParseFrameList(const std::string& text, std::string* error) {
    std::set<int> frames;
    if (error) *error = "bad --png-frames '" + text + "'";
    // Every comma separates two items, so "1," and ",1" are refused too.
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const size_t dash = item.find('-');
        int a = 0, b = 0;
        if (dash == std::string::npos) {
            if (!ParsePositive(item, a)) return std::nullopt;
            b = a;
        } else if (!ParsePositive(item.substr(0, dash), a) || !ParsePositive(item.substr(dash + 1), b) || b < a) {
            return std::nullopt;
        }
        const size_t span = static_cast<size_t>(b - a);
        if (span >= kMostPngFrames || frames.size() + span >= kMostPngFrames) {
            if (error) *error = "--png-frames names more than " + std::to_string(kMostPngFrames) + " frames";
            return std::nullopt;
        }
        for (int f = a; f <= b; ++f) frames.insert(f);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (frames.empty()) return std::nullopt;
    return frames;
}

std::string JsonString(const std::string& latin1) {
    std::string out = "\"";
    for (unsigned char c : latin1) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    out.push_back('"');
    return out;
}

std::string TraceLine(const Game& g, int frame) {
    std::string s;
    s.reserve(4096);
    auto num = [&](const char* key, long long v) {
        s += '"';
        s += key;
        s += "\":";
        s += std::to_string(v);
        s += ',';
    };
    s += '{';
    num("frame", frame);
    num("scene", g.Scene);
    num("tick", g.SceneTick);
    num("score", g.Score);
    num("lives", g.Lives);
    num("hiscore", g.HiScore);
    num("cheat", g.CheatMode);
    num("museumPage", g.MuseumPage);
    num("doorsLeft", g.DoorsLeft);
    s += "\"doors\":[";
    for (int i = 0; i < 24; ++i) {
        if (i) s += ',';
        s += std::to_string(g.Doors[i % 6][i / 6]);
    }
    s += "],";
    num("viewX", g.ViewX);
    num("viewY", g.ViewY);
    num("velX", g.VelX);
    num("velY", g.VelY);
    num("facing", g.Facing);
    num("scrollPos", g.ScrollPos);
    num("logoSlide", g.LogoSlide);
    s += "\"flags\":[";
    for (int i = 0; i < kSceneFlagCount; ++i) {
        if (i) s += ',';
        s += std::to_string(g.SceneFlags[static_cast<size_t>(i)]);
    }
    s += "],\"sprites\":[";
    for (int i = 0; i < kSpriteSlots; ++i) {
        const Sprite& sp = g.Sprites[static_cast<size_t>(i)];
        if (i) s += ',';
        s += "{\"slot\":" + std::to_string(i) + ",\"visible\":" + std::to_string(sp.Visible) +
             ",\"x\":" + std::to_string(sp.X) + ",\"y\":" + std::to_string(sp.Y) +
             ",\"col\":" + std::to_string(sp.Col) + ",\"row\":" + std::to_string(sp.Row) +
             ",\"inWorld\":" + (sp.InWorld ? "true" : "false") + ",\"text\":" + JsonString(sp.Text) + "}";
    }
    s += "],\"sounds\":[";
    for (const GameEvent e : g.Events) {
        if (s.back() != '[') s += ',';
        s += '"';
        s += GameEventName(e);
        s += '"';
    }
    s += "]}";
    return s;
}

Keys ApplyScriptFrame(Session& session, const std::vector<ScriptEvent>& script, size_t& cursor, int frame,
                      Keys held) {
    for (; cursor < script.size() && script[cursor].frame <= frame; ++cursor) {
        const ScriptEvent& ev = script[cursor];
        if (ev.frame != frame) continue;
        switch (ev.kind) {
            case ScriptEvent::KeysHeld: held = ev.keys; break;
            case ScriptEvent::Restart: session.Choose(MenuAction::Restart); break;
            case ScriptEvent::Key:
                session.KeyDown(ev.name);
                session.KeyUp(ev.name);
                break;
            case ScriptEvent::Menu:
                session.MenuOpened();
                session.MenuClosed();
                session.Choose(ev.name == "restart" ? MenuAction::Restart
                               : ev.name == "pause" ? MenuAction::Pause
                                                    : MenuAction::Options);
                break;
            case ScriptEvent::Tap: session.OptionsTap(ev.x, ev.y); break;
            case ScriptEvent::Poke:
                session.ApplyCheat(TypeIntoAddressBox(ev.address), TypeIntoValueBox(ev.value));
                break;
        }
    }
    return held;
}
