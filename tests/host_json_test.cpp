// The board's JSON: what is read (and as what), what is refused, and what
// the writer makes of any string.
#include <gtest/gtest.h>

#include "host/board/json_value.h"

namespace {

// Each row gives a text, whether it must be read and, if so, as what kind. Refused rows leave the
// kind as {}, which is never compared. The two bracket rows built from kMostJsonDepth pin the
// nesting limit from both sides: one level beyond the constant is still read, two are refused.
TEST(JsonTextTest, ReadsTheGrammarAndRefusesTheRest) {
    const struct {
        // A std::string and not a char pointer, so that the row built with length 5 keeps its zero
        // byte; a plain C string would end there and test an unclosed string instead.
        std::string text;
        bool read;
        JsonValue::Kind kind;
    } cases[] = {
        {R"({"a":1})", true, JsonValue::Object},
        {" \t\r\n[1, -2 ,\"x\", true,false , null, {}, []] \n", true, JsonValue::Array},
        {"0", true, JsonValue::Int},
        {"-0", true, JsonValue::Int},
        {"9223372036854775807", true, JsonValue::Int},
        {"-9223372036854775808", true, JsonValue::Int},
        {"9223372036854775808", true, JsonValue::Number},  // beyond a whole number here, still JSON
        {"1.5e3", true, JsonValue::Number},
        {"1E-2", true, JsonValue::Number},
        {R"("\u00e9\ud83d\ude00\/")", true, JsonValue::String},
        {"", false, {}},
        {"   ", false, {}},
        {"{", false, {}},
        {R"({"a":1,})", false, {}},
        {"[1,]", false, {}},
        {R"({"a" 1})", false, {}},
        {R"({a:1})", false, {}},
        {"[1] x", false, {}},
        {"{}{}", false, {}},
        {"01", false, {}},
        {"1.", false, {}},
        {".5", false, {}},
        {"-", false, {}},
        {"1e", false, {}},
        {"+1", false, {}},
        {"tru", false, {}},
        {"nul", false, {}},
        {"\"a", false, {}},
        {"\"a\nb\"", false, {}},  // a raw line break inside a string
        {R"("\x41")", false, {}},
        {R"("\u12")", false, {}},
        {R"("\u12G4")", false, {}},
        {"'a'", false, {}},
        {std::string("\"a\0b\"", 5), false, {}},
        {std::string(kMostJsonDepth + 1, '[') + std::string(kMostJsonDepth + 1, ']'), true, JsonValue::Array},
        {std::string(kMostJsonDepth + 2, '[') + std::string(kMostJsonDepth + 2, ']'), false, {}},
        {std::string(100000, '['), false, {}},
    };
    for (const auto& c : cases) {
        const std::optional<JsonValue> v = ParseJson(c.text);
        // Only the first 80 characters are printed, or the row of 100000 brackets would flood the
        // log. A mismatch here ends the test, so later rows are not tried.
        ASSERT_EQ(v.has_value(), c.read) << c.text.substr(0, 80);
        if (v) {
            EXPECT_EQ(v->kind, c.kind) << c.text.substr(0, 80);
        }
    }
}

TEST(JsonTextTest, ValuesAsTheTextHasThem) {
    // Raw literals, so the backslashes reach the parser as escapes still to be decoded. "run"
    // stands first and last with different values, 12 and 13.
    const std::optional<JsonValue> v = ParseJson(
        R"({"run":12,"status":"pending","reason":null,"n":-9223372036854775808,"s":"a\"b\\c\n\t\u0041\u00e9\ud83d\ude00",)"
        R"("lone":"\ud800x","low":"\udc00","list":[{"rank":1},{"rank":2}],"run":13})");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->IntOf("run"), 13) << "the last of a name, as the board's library reads it";
    EXPECT_EQ(v->TextOf("status"), "pending");
    EXPECT_FALSE(v->TextOf("reason")) << "null is no text";
    EXPECT_FALSE(v->IntOf("status")) << "a text is no number";
    EXPECT_FALSE(v->IntOf("missing"));
    EXPECT_EQ(v->IntOf("n"), INT64_MIN);
    EXPECT_EQ(v->TextOf("s"), "a\"b\\c\n\tA\xC3\xA9\xF0\x9F\x98\x80");
    // Half a pair does not fail the parse: it becomes U+FFFD, the bytes EF BF BD, and the x after
    // it is kept.
    EXPECT_EQ(v->TextOf("lone"), "\xEF\xBF\xBDx");
    EXPECT_EQ(v->TextOf("low"), "\xEF\xBF\xBD");
    const JsonValue* list = v->Find("list");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->items.size(), 2u);
    EXPECT_EQ(list->items[1].IntOf("rank"), 2);
    EXPECT_EQ(ParseJson("[1]")->Find("x"), nullptr) << "an array has no members";
}

TEST(JsonTextTest, WrittenStringsReadBackAsThemselves) {
    const std::string cases[] = {"", "ZED", "# dorb-tumbo replay 1\n# game 1\n1 -\n", "quote \" and \\ back",
                                 std::string("\x01\x1f\x7f", 3), "caf\xC3\xA9", "tab\there\r\n"};
    for (const std::string& s : cases) {
        const std::string text = JsonObjectWriter().Text("t", s).Int("n", -7).Done();
        const std::optional<JsonValue> v = ParseJson(text);
        ASSERT_TRUE(v) << text;
        // For the empty string this also needs the member to be there, since a missing text does
        // not equal "".
        EXPECT_EQ(v->TextOf("t"), s) << text;
        EXPECT_EQ(v->IntOf("n"), -7);
        // Without the cast, bytes such as 0xC3 would be negative where char is signed, and fail.
        for (const char c : text) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "no raw control character";
    }
    // Raw adds its text without quotes, so the list stays an array.
    EXPECT_EQ(JsonObjectWriter().Text("a", "b").Raw("l", "[1,2]").Done(), R"({"a":"b","l":[1,2]})");
}

}  // namespace
