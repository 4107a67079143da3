// The board's requests and answers: bodies written and read as JSON
// (json_value.h), and every answer checked field by field (an answer is
// outside input: a wrong type or a missing field reads as no answer, never
// as a crash or a made-up value).
#include "host/board/board_api.h"

#include <cctype>
#include <cstring>

#include "host/board/json_value.h"

namespace {

// The font's characters (render's FontChars), bar the unknown block.
constexpr const char* kFontShown = "ABCDEFGHIJKLMNOPQRSTUVXYZW1234567890.*[]#()! \xB0?,&";

// The body as a JSON object; nullopt when it is not one.
std::optional<JsonValue> Object(const std::string& body) {
    // The size is checked before parsing, so an oversized body costs no parsing work.
    if (body.size() > kMostAnswerBytes) return std::nullopt;
    std::optional<JsonValue> j = ParseJson(body);
    // Valid JSON that is a list, a number or a text is refused too, so the readers can look up
    // members straight away.
    if (!j || j->kind != JsonValue::Object) return std::nullopt;
    return j;
}

// Compares exact spellings. The IPv6 address is listed with its brackets because ParseBoardUrl
// keeps them in the host.
bool IsLoopbackHost(const std::string& host) {
    return host == "127.0.0.1" || host == "[::1]" || host == "localhost";
}

}  // namespace

// Splits the text into scheme, host and port only to check them; the result is the text itself
// without its trailing slashes. The first failed check sets why, when it is given, and ends the
// work.
std::optional<BoardUrl> ParseBoardUrl(const std::string& text, std::string* why) {
    const auto fail = [&](const char* reason) -> std::optional<BoardUrl> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (text.empty()) return fail("no board is set");
    if (text.size() > 200) return fail("the board's address is too long");
    // Refusing '@' keeps a user name out of the authority, so what stands before the port really
    // is the host. The casts matter where char is signed: bytes from 0x80 up would otherwise be
    // negative.
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7F || c == '?' || c == '#' ||
            c == '@' || c == '\\')
            return fail("the board's address holds a character an address cannot");
    std::string scheme;
    if (text.rfind("https://", 0) == 0) scheme = "https";
    else if (text.rfind("http://", 0) == 0) scheme = "http";
    else return fail("the board's address starts with https://");
    // The 3 skips "://". Without a slash, find gives npos and the whole rest becomes the
    // authority.
    const std::string rest = text.substr(scheme.size() + 3);
    const size_t slash = rest.find('/');
    const std::string authority = rest.substr(0, slash);
    std::string host = authority;
    // An IPv6 host has colons of its own, so its end is the closing bracket and not the first
    // colon. "[::1]:8080" gives the host "[::1]", and only a colon may follow the bracket.
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) return fail("the board's address has a broken host");
        host = authority.substr(0, close + 1);
        if (close + 1 < authority.size() && authority[close + 1] != ':')
            return fail("the board's address has a broken host");
    } else if (const size_t colon = authority.find(':'); colon != std::string::npos) {
        host = authority.substr(0, colon);
    }
    if (host.empty()) return fail("the board's address names no host");
    if (host.size() < authority.size() && authority[host.size()] == ':') {
        const std::string port = authority.substr(host.size() + 1);
        // At most five characters, all digits, keeps std::stoi from throwing: the largest value it
        // can meet is 99999, which the range check then refuses.
        if (port.empty() || port.size() > 5) return fail("the board's address has a broken port");
        for (const char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return fail("the board's address has a broken port");
        if (std::stoi(port) < 1 || std::stoi(port) > 65535) return fail("the board's address has a broken port");
    }
    if (scheme == "http" && !IsLoopbackHost(host))
        return fail("a board on another machine is reached by https only");
    BoardUrl url;
    url.Root = text;
    while (!url.Root.empty() && url.Root.back() == '/') url.Root.pop_back();
    return url;
}

std::string PlayerBody(const std::string& name) { return JsonObjectWriter().Text("name", name).Done(); }

std::string TicketBody(RankedKind kind) {
    return JsonObjectWriter().Text("board", kind == RankedKind::Daily ? "daily" : "all").Done();
}

std::string RunBody(int64_t ticket, const std::string& replay) {
    return JsonObjectWriter().Int("ticket", ticket).Text("replay", replay).Done();
}

std::optional<PlayerAnswer> ReadPlayer(const std::string& body) {
    const std::optional<JsonValue> body_ = Object(body);
    if (!body_) return std::nullopt;
    const JsonValue& j = *body_;
    PlayerAnswer a;
    if (!ReadInt(j, "player", a.Player) || !ReadText(j, "name", a.Name) || !ReadText(j, "token", a.Token)) return std::nullopt;
    // The token is sent back with later requests, so an empty one is useless and its length is
    // bounded at 200 bytes.
    if (a.Player <= 0 || a.Token.empty() || a.Token.size() > 200) return std::nullopt;
    return a;
}

std::optional<TicketAnswer> ReadTicket(const std::string& body) {
    const std::optional<JsonValue> body_ = Object(body);
    if (!body_) return std::nullopt;
    const JsonValue& j = *body_;
    TicketAnswer a;
    int64_t seed = 0;
    if (!ReadInt(j, "ticket", a.Ticket) || !ReadInt(j, "seed", seed) || !ReadText(j, "board", a.Board)) return std::nullopt;
    // The seed is read as a signed number; refusing zero and below means the cast to unsigned
    // cannot turn a negative into a huge seed.
    if (a.Ticket <= 0 || seed <= 0) return std::nullopt;
    // "daily/" is 6 characters and YYYY-MM-DD is 10, hence 16. Only the prefix and the length are
    // checked, not the date's digits.
    if (a.Board != "all" && (a.Board.rfind("daily/", 0) != 0 || a.Board.size() != 16)) return std::nullopt;
    a.Seed = static_cast<uint64_t>(seed);
    return a;
}

std::optional<RunAnswer> ReadRun(const std::string& body) {
    const std::optional<JsonValue> body_ = Object(body);
    if (!body_) return std::nullopt;
    const JsonValue& j = *body_;
    RunAnswer a;
    std::string status;
    // The run number is required whatever the status, since a pending run is later asked about by
    // it.
    if (!ReadInt(j, "run", a.Run) || a.Run <= 0 || !ReadText(j, "status", status)) return std::nullopt;
    if (status == "pending") {
        a.status = RunAnswer::Pending;
    } else if (status == "accepted") {
        a.status = RunAnswer::Accepted;
        // An accepted run must carry its score, while the rank below may be missing without
        // spoiling the answer.
        if (!ReadInt(j, "score", a.Score)) return std::nullopt;
        ReadInt(j, "rank", a.Rank);  // null while not listed
    } else if (status == "refused") {
        a.status = RunAnswer::Refused;
        // A refusal still counts without a reason, so a stand-by text is filled in instead of
        // dropping the answer.
        if (!ReadText(j, "reason", a.Reason)) a.Reason = "no reason given";
    } else {
        // An unknown status reads as no answer, which makes BoardClient ask again later instead of
        // settling the game.
        return std::nullopt;
    }
    return a;
}

std::optional<BoardPageAnswer> ReadBoardPage(const std::string& body) {
    const std::optional<JsonValue> body_ = Object(body);
    if (!body_) return std::nullopt;
    const JsonValue& j = *body_;
    BoardPageAnswer a;
    if (!ReadText(j, "board", a.Board)) return std::nullopt;
    const JsonValue* entries = j.Find("entries");
    if (!entries || entries->kind != JsonValue::Array) return std::nullopt;
    for (const JsonValue& e : entries->items) {
        // One unsound entry discards the whole page, so a caller never shows a list with silent
        // gaps.
        if (e.kind != JsonValue::Object) return std::nullopt;
        BoardRow row;
        if (!ReadInt(e, "rank", row.Rank) || !ReadInt(e, "player", row.Player) || !ReadInt(e, "score", row.Score) ||
            !ReadInt(e, "run", row.Run))
            return std::nullopt;
        // The name is the one member of a row that may be missing; the row is kept either way.
        ReadText(e, "name", row.Name);
        a.Rows.push_back(std::move(row));
    }
    ReadText(j, "next", a.Next);  // null on the last page
    return a;
}

// Tries three sources in turn: the failure text when there was no answer, the body's "error"
// member, then the bare status. A 502 whose body is not a JSON object gives "the board answered
// 502".
std::string AnswerError(const BoardAnswer& a) {
    if (a.Status == 0) return a.Failure.empty() ? "the board does not answer" : a.Failure.substr(0, 60);
    const std::optional<JsonValue> j = Object(a.Body);
    std::string text;
    if (j && ReadText(*j, "error", text) && !text.empty()) {
        std::string line;
        // Line breaks and tabs become spaces so that the text stays on one line.
        for (const char c : text) line += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
        return line.substr(0, 60);
    }
    return "the board answered " + std::to_string(a.Status);
}

// Works byte by byte: maps, filters, then trims. "50%" becomes "50 PCT", and runs of spaces shrink
// to one.
std::string FontText(const std::string& text, size_t most) {
    std::string out;
    for (const char raw : text) {
        if (out.size() >= most) break;
        // The font has no percent sign: the options screen's PCT stands for it.
        if (raw == '%') {
            // The leading space is added only when the text so far does not end in one, so "50 %"
            // and "50%" come out alike.
            out += out.empty() || out.back() == ' ' ? "PCT" : " PCT";
            continue;
        }
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        // Dashes, underscores, colons and semicolons share the font's one \xB0 character; quotes
        // and line breaks turn into spaces.
        if (c == '-' || c == '_' || c == ':' || c == ';') c = '\xB0';
        else if (c == '\'' || c == '"' || c == '\n' || c == '\t') c = ' ';
        // The zero byte needs its own test because strchr would find the string's terminator and
        // let it through.
        if (c == '\0' || !std::strchr(kFontShown, c)) continue;
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    // A percent sign adds up to four characters at once and can overshoot the limit. The cut comes
    // before the trimming since it may leave a space at the end: "50%" with most 3 is cut to "50 "
    // and ends as "50".
    if (out.size() > most) out.resize(most);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}
