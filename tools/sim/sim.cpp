// The simulator's script parsing, trace writing and frame loop pieces.
#include "sim.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "game/frame.h"
#include "host/events/json_text.h"

// Turns a frame list such as "1,5,10-20" into a sorted set, and a game's state after a frame into
// one JSON object. The two functions share no state: the first validates each item before adding
// it, the second only reads the game and appends text in a fixed field order.
std::optional<std::set<int>> ParseFrameList(const std::string& text, std::string* error) {
    std::set<int> frames;
    // Set up front so that the plain refusals below can just return; the text means something only
    // when nullopt comes back.
    if (error) *error = "bad --png-frames '" + text + "'";
    // Every comma separates two items, so "1," and ",1" are refused too.
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const size_t dash = item.find('-');
        int a = 0, b = 0;
        if (dash == std::string::npos) {
            if (!ParseScriptFrame(item, a)) return std::nullopt;
            // A lone number is a range of one, while a backwards range such as "20-10" is refused.
            b = a;
        } else if (!ParseScriptFrame(item.substr(0, dash), a) || !ParseScriptFrame(item.substr(dash + 1), b) || b < a) {
            return std::nullopt;
        }
        const size_t span = static_cast<size_t>(b - a);
        // The span is one less than the frames in the range, hence >=: with 99999 held, one more
        // frame passes (99999 + 0), but "7-8" does not. Checking before the insert bounds the
        // work, and frames already held count again here.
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

std::string TraceLine(const Game& g, int frame, bool sounds) {
    std::string s;
    s.reserve(4096);
    // Leaves a trailing comma, so another field must follow each call.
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
        // The first index runs fastest: entry 7 is Doors[1][1].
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
    // No comma here, as the optional sounds bring their own.
    s += ']';
    if (sounds) {
        s += ",\"sounds\":[";
        for (const GameEvent e : g.Events) {
            // Only the first name directly follows the opening bracket; later ones follow a
            // closing quote.
            if (s.back() != '[') s += ',';
            s += '"';
            s += GameEventName(e);
            s += '"';
        }
        s += ']';
    }
    s += '}';
    return s;
}
