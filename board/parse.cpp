// The request checks: each walks the text once and accepts only what it knows.
#include "parse.h"

#include <charconv>

#include "host/runs/daily.h"

namespace {

// The limit of 18 digits used by the callers keeps each value inside int64_t, whose largest value
// has 19. Signs are refused here, since from_chars alone would accept a minus.
bool Digits(std::string_view s, size_t most) {
    if (s.empty() || s.size() > most) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool ToInt(std::string_view s, int64_t& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

// Only blanks are trimmed, and the length is measured after that: "  bob " gives "BOB", while a
// name of blanks alone has length 0 and is refused. Blanks inside the name stay and count toward
// the 10.
std::optional<std::string> ParseName(std::string_view text) {
    size_t first = 0, last = text.size();
    while (first < last && text[first] == ' ') ++first;
    while (last > first && text[last - 1] == ' ') --last;
    if (last - first < 3 || last - first > 10) return std::nullopt;
    std::string name;
    for (size_t i = first; i < last; ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')) return std::nullopt;
        name += c;
    }
    return name;
}

// Prefix and digits are compared exactly, so "bearer " or upper-case hex gives nothing. The length
// check also refuses trailing blanks.
std::optional<std::string> ParseBearer(std::string_view header) {
    constexpr std::string_view kPrefix = "Bearer ";
    if (header.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    const std::string_view token = header.substr(kPrefix.size());
    if (token.size() != 64) return std::nullopt;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    return std::string(token);
}

// "0" is refused with the leading zeros, so a result is at least 1. Digits runs first and rules
// out empty text, which makes text[0] valid.
std::optional<int64_t> ParseId(std::string_view text) {
    int64_t v = 0;
    // One spelling per id: no leading zero.
    if (!Digits(text, 18) || text[0] == '0' || !ToInt(text, v)) return std::nullopt;
    return v;
}

bool ValidBoardName(std::string_view board) {
    if (board == "all") return true;
    constexpr std::string_view kDaily = "daily/";
    return board.substr(0, kDaily.size()) == kDaily && ParseDay(board.substr(kDaily.size())).has_value();
}

// "/runs?board=all&limit=20" gives the path "/runs" and two query entries. A '%' is outside the
// accepted set, so keys and values are used as they stand, without decoding.
std::optional<Target> ParseTarget(std::string_view target) {
    if (target.empty() || target[0] != '/' || target.size() > 2048) return std::nullopt;
    for (char c : target) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~' || c == '?' || c == '&' || c == '=';
        if (!plain) return std::nullopt;
    }
    Target t;
    const size_t q = target.find('?');
    t.Path = std::string(target.substr(0, q));
    // A target ending in a bare '?' passes too, with an empty Query, since the loop below has
    // nothing to read.
    if (q == std::string_view::npos) return t;
    std::string_view rest = target.substr(q + 1);
    while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        const size_t eq = pair.find('=');
        // Each pair needs a key and exactly one '='. "a=" is fine and gives an empty value; "=1",
        // "a" and "a=1=2" refuse the whole target, as does the empty pair in "a=1&&b=2".
        if (eq == 0 || eq == std::string_view::npos || pair.find('=', eq + 1) != std::string_view::npos ||
            pair.find('?') != std::string_view::npos)
            return std::nullopt;
        // emplace does not overwrite, so a second use of a key is noticed here instead of one
        // value quietly winning.
        if (!t.Query.emplace(std::string(pair.substr(0, eq)), std::string(pair.substr(eq + 1))).second)
            return std::nullopt;
        if (amp == std::string_view::npos) break;
        rest = rest.substr(amp + 1);
        // Refuses a trailing '&', which the loop condition would otherwise let pass as the end of
        // the query.
        if (rest.empty()) return std::nullopt;
    }
    return t;
}

std::optional<BoardCursor> ParseCursor(std::string_view text) {
    BoardCursor c;
    const size_t a = text.find('.');
    if (a == std::string_view::npos) return std::nullopt;
    const size_t b = text.find('.', a + 1);
    if (b == std::string_view::npos) return std::nullopt;
    // Everything after the second dot belongs to run, so a fourth part leaves a dot in it and
    // Digits refuses the cursor.
    const std::string_view s = text.substr(0, a), ms = text.substr(a + 1, b - a - 1), run = text.substr(b + 1);
    if (!Digits(s, 18) || !Digits(ms, 18) || !Digits(run, 18)) return std::nullopt;
    if (!ToInt(s, c.Score) || !ToInt(ms, c.AcceptedMs) || !ToInt(run, c.Run)) return std::nullopt;
    return c;
}

// The inverse of ParseCursor as long as each field is not negative and has at most 18 digits;
// BoardPage continues after the entry it names.
std::string FormatCursor(const BoardCursor& c) {
    return std::to_string(c.Score) + "." + std::to_string(c.AcceptedMs) + "." + std::to_string(c.Run);
}

// Counts brackets in one pass without recursion: with most = 2, "[[1]]" passes and "[[[" fails at
// the third bracket. Whether brackets match is left to the parser.
bool JsonDepthWithin(std::string_view body, int most) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : body) {
        if (inString) {
            // The character after a backslash is skipped whatever it is, so an escaped quote does
            // not end the string and brackets behind it are still ignored.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > most) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<nlohmann::json> ParseJsonObject(std::string_view body, std::string& why) {
    if (body.size() > kMostBodyBytes) {
        why = "the body is larger than 64 KiB";
        return std::nullopt;
    }
    if (!JsonDepthWithin(body, kMostJsonDepth)) {
        why = "the JSON nests too deep";
        return std::nullopt;
    }
    // The last argument turns exceptions off; a syntax error then comes back as a discarded value,
    // tested below.
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "the body is not a JSON object";
        return std::nullopt;
    }
    return j;
}
