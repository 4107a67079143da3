// The checks every byte of a request goes through before it is used: names,
// bearer tokens, ids, the query string, board names, cursors and the depth
// of a JSON body. Each takes untrusted text and gives a value or nothing.
// The fuzzers call these directly.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "store.h"

constexpr size_t kMostBodyBytes = 64 * 1024;
constexpr int kMostJsonDepth = 8;
constexpr int kMostPageEntries = 100;

// A player's name: 3 to 10 of A-Z, 0-9 and blank once trimmed and upper-cased.
std::optional<std::string> ParseName(std::string_view text);
// "Bearer " and 64 lower-case hex digits; the token alone.
std::optional<std::string> ParseBearer(std::string_view header);
// A positive decimal id of at most 18 digits, without a leading zero.
std::optional<int64_t> ParseId(std::string_view text);
// "all" or "daily/YYYY-MM-DD" with a real date.
bool ValidBoardName(std::string_view board);

struct Target {
    std::string Path;
    std::map<std::string, std::string> Query;  // each key once; no percent-escapes
};
// The request target split into path and query; nothing for a target with
// escapes, repeated keys or characters outside the plain URL set.
std::optional<Target> ParseTarget(std::string_view target);

// A page cursor as the API writes it: "SCORE.ACCEPTED_MS.RUN".
std::optional<BoardCursor> ParseCursor(std::string_view text);
std::string FormatCursor(const BoardCursor& c);

// Whether the text nests arrays and objects no deeper than most (strings
// skipped); checked before the JSON library sees the body.
bool JsonDepthWithin(std::string_view body, int most);

// A request body as a JSON object: at most 64 KiB, nested at most
// kMostJsonDepth deep, parsed by the JSON library; nothing (and why) otherwise.
std::optional<nlohmann::json> ParseJsonObject(std::string_view body, std::string& why);
