// The small JSON the game speaks with the online board: a reader of whole
// JSON texts into a tree (objects, arrays, strings, whole numbers, true,
// false, null; a number with a fraction or an exponent is read as a number
// whose value is not kept) and a writer of strings and whole numbers. The
// board's answers are outside input: the reader takes any bytes, bounded in
// depth and size, and a text that is not JSON reads as nothing. (The game
// carries its own because a general JSON library costs the browser build
// more than a tenth of its size.)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct JsonMember;

struct JsonValue {
    enum Kind : uint8_t { Null, Bool, Int, Number, String, Array, Object } kind = Null;
    bool boolean = false;
    int64_t integer = 0;  // Int
    std::string text;     // String
    std::vector<JsonValue> items;                             // Array
    std::vector<JsonMember> members;  // Object, in the text's order

    // The member of an object by name (the last of that name); nullptr when
    // there is none or this is not an object.
    const JsonValue* Find(std::string_view name) const;
    // A member that is a whole number or a string; nullopt otherwise.
    std::optional<int64_t> IntOf(std::string_view name) const;
    std::optional<std::string> TextOf(std::string_view name) const;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

// A member read into `out` when it is there with the right kind; `out` is
// left alone otherwise. True when it was read.
bool ReadInt(const JsonValue& j, const char* key, int64_t& out);
bool ReadText(const JsonValue& j, const char* key, std::string& out);

// Nesting deeper than this is refused (a hostile text cannot run the stack out).
constexpr int kMostJsonDepth = 64;

// The whole text as one JSON value (blanks around it allowed); nullopt when
// it is not exactly one (trailing bytes, bad escapes, control characters in
// strings, numbers out of the 64-bit range, nesting too deep).
std::optional<JsonValue> ParseJson(std::string_view text);

// A JSON string literal of s (quotes, backslashes and control characters
// escaped; other bytes as they are).
std::string JsonQuote(std::string_view s);

// An object written from members already in JSON ({"a":1,"b":"x"}).
class JsonObjectWriter {
public:
    JsonObjectWriter& Text(std::string_view name, std::string_view value);
    JsonObjectWriter& Int(std::string_view name, int64_t value);
    // value: JSON already written (an array, another object).
    JsonObjectWriter& Raw(std::string_view name, std::string_view value);
    std::string Done() const { return out_ + "}"; }

private:
    void Name(std::string_view name);
    std::string out_ = "{";
};
