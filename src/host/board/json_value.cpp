// A recursive-descent reader over the JSON grammar, depth-bounded, and a
// writer that escapes what JSON requires.
#include "host/board/json_value.h"

#include <cstdio>

namespace {

// One cursor, at_, moves over the text. A reading method starts with it on the first character of
// its piece and leaves it just past the piece when it succeeds. A failure returns false through
// all the callers at once, with the cursor and the value left half way, so the value may only be
// used when Whole is true. The text is viewed, not copied, and must outlive the reader.
class Reader {
public:
    explicit Reader(std::string_view t) : t_(t) {}

    // Success needs the cursor at the very end: in "1 2" the value 1 is read, the blank skipped,
    // and the 2 left over makes it false.
    bool Whole(JsonValue& out) {
        Blank();
        if (!Value(out, 0)) return false;
        Blank();
        return at_ == t_.size();
    }

private:
    bool More() const { return at_ < t_.size(); }
    // The '\0' past the end lets callers compare without a bounds check. A real zero byte in the
    // text looks the same, but it fits no case of Value and is refused by NumberValue.
    char Peek() const { return More() ? t_[at_] : '\0'; }
    void Blank() {
        while (More() && (t_[at_] == ' ' || t_[at_] == '\t' || t_[at_] == '\n' || t_[at_] == '\r')) ++at_;
    }
    // substr shortens itself at the end of the text, so a cut-off "tru" simply compares unequal.
    // What follows the word is left to the caller: "truex" fails there, on the x.
    bool Word(std::string_view w) {
        if (t_.substr(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    // Expects blanks already skipped and v fresh, since strings, items and members are appended to
    // it. The outermost value has depth 0, so with a limit of 64 there may be 65 levels, and the
    // 66th is refused before it recurses.
    bool Value(JsonValue& v, int depth) {
        if (depth > kMostJsonDepth) return false;
        switch (Peek()) {
            case '{': return ObjectValue(v, depth);
            case '[': return ArrayValue(v, depth);
            case '"': v.kind = JsonValue::String; return StringValue(v.text);
            case 't': v.kind = JsonValue::Bool; v.boolean = true; return Word("true");
            case 'f': v.kind = JsonValue::Bool; v.boolean = false; return Word("false");
            case 'n': v.kind = JsonValue::Null; return Word("null");
            default: return NumberValue(v);
        }
    }

    bool ObjectValue(JsonValue& v, int depth) {
        v.kind = JsonValue::Object;
        ++at_;
        Blank();
        // The empty object is settled before the loop, because after a comma the loop insists on
        // another name: {"a":1,} fails on its closing brace.
        if (Peek() == '}') {
            ++at_;
            return true;
        }
        while (true) {
            Blank();
            std::string name;
            if (Peek() != '"' || !StringValue(name)) return false;
            Blank();
            if (Peek() != ':') return false;
            ++at_;
            Blank();
            // The member is added first and its value read in place, so no finished subtree is
            // copied. The reference holds during the recursion because deeper levels grow their
            // own vectors, not this one. Repeated names are all kept, in order.
            v.members.push_back({std::move(name), JsonValue{}});
            if (!Value(v.members.back().value, depth + 1)) return false;
            Blank();
            if (Peek() == ',') {
                ++at_;
                continue;
            }
            if (Peek() != '}') return false;
            ++at_;
            return true;
        }
    }

    bool ArrayValue(JsonValue& v, int depth) {
        v.kind = JsonValue::Array;
        ++at_;
        Blank();
        if (Peek() == ']') {
            ++at_;
            return true;
        }
        while (true) {
            Blank();
            v.items.emplace_back();
            // After a comma a value must follow: in [1,] the bracket reaches NumberValue, which
            // refuses it.
            if (!Value(v.items.back(), depth + 1)) return false;
            Blank();
            if (Peek() == ',') {
                ++at_;
                continue;
            }
            if (Peek() != ']') return false;
            ++at_;
            return true;
        }
    }

    bool Hex4(uint32_t& out) {
        // Written as a subtraction because at_ is at most the size here, so it cannot wrap below
        // zero.
        if (t_.size() - at_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = t_[at_++];
            out <<= 4;
            if (c >= '0' && c <= '9') out |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') out |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') out |= static_cast<uint32_t>(c - 'A' + 10);
            else return false;
        }
        return true;
    }

    // The caller hands over no surrogates and nothing above 0x10FFFF, so four bytes are enough.
    // Example: 0xE9 takes the second branch and gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
    static void Utf8(uint32_t cp, std::string& out) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Appends to out, which the callers pass in empty, and returns true only at the closing quote;
    // a text that ends before it is refused.
    bool StringValue(std::string& out) {
        ++at_;  // the opening quote
        while (More()) {
            const char c = t_[at_++];
            if (c == '"') return true;
            // Without the cast, bytes from 0x80 up could count as negative where char is signed,
            // and would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (!More()) return false;
            switch (t_[at_++]) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp < 0xDC00) {
                        // A high surrogate: with its low one a character
                        // beyond the first 64K; alone, the replacement character.
                        uint32_t low = 0;
                        if (t_.substr(at_, 2) == "\\u") {
                            const size_t back = at_;
                            at_ += 2;
                            if (!Hex4(low)) return false;
                            if (low >= 0xDC00 && low < 0xE000) {
                                // Each half carries ten bits. Example: D83D and DE00 give 0x10000
                                // + (0x3D << 10) + 0x200 = 0x1F600.
                                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                            } else {
                                at_ = back;
                                cp = 0xFFFD;
                            }
                        } else {
                            cp = 0xFFFD;
                        }
                    } else if (cp >= 0xDC00 && cp < 0xE000) {
                        cp = 0xFFFD;
                    }
                    Utf8(cp, out);
                    break;
                }
                default: return false;
            }
        }
        return false;
    }

    bool Digits() {
        const size_t from = at_;
        while (More() && t_[at_] >= '0' && t_[at_] <= '9') ++at_;
        return at_ > from;
    }

    bool NumberValue(JsonValue& v) {
        const size_t from = at_;
        const bool negative = Peek() == '-';
        if (negative) ++at_;
        // A leading zero stands alone: of "01" only the 0 is read, and the caller then fails on
        // the 1.
        if (Peek() == '0') {
            ++at_;
        } else if (!Digits()) {
            return false;
        }
        const size_t intEnd = at_;
        bool whole = true;
        if (Peek() == '.') {
            ++at_;
            if (!Digits()) return false;
            whole = false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            if (Peek() == '+' || Peek() == '-') ++at_;
            if (!Digits()) return false;
            whole = false;
        }
        // A fraction or an exponent is checked for its form only. Even 1.0 and 1e3 become Number,
        // so IntOf gives nullopt for them.
        if (!whole) {
            v.kind = JsonValue::Number;
            return true;
        }
        // A whole number within 64 bits, read digit by digit without overflow.
        uint64_t magnitude = 0;
        // The negative range reaches one further than the positive one.
        const uint64_t most = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
        for (size_t i = from + (negative ? 1 : 0); i < intEnd; ++i) {
            const uint64_t d = static_cast<uint64_t>(t_[i] - '0');
            // Tested before multiplying, so magnitude cannot pass the limit. With
            // 922337203685477580 read so far and a positive sign, a next digit 7 still fits (the
            // bound is that same number), while an 8 lowers the bound to ...579 and is too much.
            if (magnitude > (most - d) / 10) {
                v.kind = JsonValue::Number;  // valid JSON, beyond a whole number here
                return true;
            }
            magnitude = magnitude * 10 + d;
        }
        v.kind = JsonValue::Int;
        // The negation is done unsigned, because the lowest value, -9223372036854775808, has no
        // positive counterpart in int64_t.
        v.integer = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
        return true;
    }

    std::string_view t_;
    size_t at_ = 0;
};

}  // namespace

const JsonValue* JsonValue::Find(std::string_view name) const {
    if (kind != Object) return nullptr;
    const JsonValue* found = nullptr;
    // The scan goes on to the end instead of stopping at the first match, which is what makes the
    // last of several equal names win.
    for (const JsonMember& m : members)
        if (m.name == name) found = &m.value;
    return found;
}

std::optional<int64_t> JsonValue::IntOf(std::string_view name) const {
    const JsonValue* v = Find(name);
    // Nothing is converted: a number written as a string, "5", gives nullopt just as a missing
    // member does.
    if (!v || v->kind != Int) return std::nullopt;
    return v->integer;
}

std::optional<std::string> JsonValue::TextOf(std::string_view name) const {
    const JsonValue* v = Find(name);
    if (!v || v->kind != String) return std::nullopt;
    return v->text;
}

std::optional<JsonValue> ParseJson(std::string_view text) {
    JsonValue v;
    Reader r(text);
    if (!r.Whole(v)) return std::nullopt;
    return v;
}

std::string JsonQuote(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

void JsonObjectWriter::Name(std::string_view name) {
    // out_ starts as the single "{", so a longer text means a member is already there and a comma
    // is due.
    if (out_.size() > 1) out_ += ',';
    out_ += JsonQuote(name);
    out_ += ':';
}

JsonObjectWriter& JsonObjectWriter::Text(std::string_view name, std::string_view value) {
    Name(name);
    out_ += JsonQuote(value);
    return *this;
}

JsonObjectWriter& JsonObjectWriter::Int(std::string_view name, int64_t value) {
    Name(name);
    out_ += std::to_string(value);
    return *this;
}

JsonObjectWriter& JsonObjectWriter::Raw(std::string_view name, std::string_view value) {
    Name(name);
    // Goes in unquoted and unchecked, so a value that is not valid JSON spoils the whole object.
    out_ += value;
    return *this;
}

bool ReadInt(const JsonValue& j, const char* key, int64_t& out) {
    const std::optional<int64_t> v = j.IntOf(key);
    if (v) out = *v;
    return v.has_value();
}

bool ReadText(const JsonValue& j, const char* key, std::string& out) {
    std::optional<std::string> v = j.TextOf(key);
    if (v) out = std::move(*v);
    return v.has_value();
}
