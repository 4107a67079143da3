// Fuzz target: the board's checks of a request's words. The input's first
// line is a request target, the second a player's name, the third an
// Authorization header, the fourth a cursor. Whatever they hold, each check
// answers, and what it lets through keeps the rules the API relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "parse.h"

namespace {

std::vector<std::string> Lines(const std::string& input, size_t n) {
    std::vector<std::string> out;
    size_t at = 0;
    while (out.size() + 1 < n) {
        const size_t end = input.find('\n', at);
        if (end == std::string::npos) break;
        out.push_back(input.substr(at, end - at));
        at = end + 1;
    }
    out.push_back(at <= input.size() ? input.substr(at) : "");
    out.resize(n);
    return out;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> in = Lines(std::string(reinterpret_cast<const char*>(data), size), 4);

    if (const std::optional<Target> t = ParseTarget(in[0])) {
        Check(!t->Path.empty() && t->Path[0] == '/');
        Check(t->Path.find('?') == std::string::npos && t->Path.find('%') == std::string::npos);
        for (const auto& [key, value] : t->Query) {
            Check(!key.empty());
            Check(key.find_first_of("&=?%") == std::string::npos && value.find_first_of("&=?%") == std::string::npos);
        }
    }
    // Board names and ids of the path's pieces.
    Check(!ValidBoardName(in[0]) || in[0] == "all" || (in[0].size() == 16 && in[0].compare(0, 6, "daily/") == 0));
    if (const std::optional<int64_t> id = ParseId(in[0])) Check(*id > 0 && std::to_string(*id) == in[0]);

    if (const std::optional<std::string> name = ParseName(in[1])) {
        Check(name->size() >= 3 && name->size() <= 10);
        Check(name->front() != ' ' && name->back() != ' ');
        for (char c : *name) Check((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ');
        Check(ParseName(*name) == name);  // a kept name is its own form
    }
    if (const std::optional<std::string> token = ParseBearer(in[2])) {
        Check(token->size() == 64 && in[2] == "Bearer " + *token);
    }
    if (const std::optional<BoardCursor> c = ParseCursor(in[3])) {
        const std::optional<BoardCursor> again = ParseCursor(FormatCursor(*c));
        Check(again && again->Score == c->Score && again->AcceptedMs == c->AcceptedMs && again->Run == c->Run);
    }
    return 0;
}
