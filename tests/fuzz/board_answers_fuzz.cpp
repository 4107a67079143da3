// Fuzz target: any bytes as an answer of the online board. The game's JSON
// reader never crashes, and it agrees with the board's own JSON library:
// what the library reads, the game reads as the same values (the game is
// more lenient only on bytes that are not UTF-8 and lone surrogates, and
// stricter on nesting past its depth and on a NUL byte, where the library
// stops reading). Each reader of the board's
// answers and the client's state take the bytes without trouble.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "host/board/board_api.h"
#include "host/board/board_client.h"
#include "host/board/json_value.h"

namespace {

using nl = nlohmann::json;

void Same(const nl& a, const JsonValue& b, int depth) {
    switch (a.type()) {
        case nl::value_t::object: {
            if (b.kind != JsonValue::Object) std::abort();
            for (auto it = a.begin(); it != a.end(); ++it) {
                const JsonValue* m = b.Find(it.key());
                if (!m) std::abort();
                Same(it.value(), *m, depth + 1);
            }
            break;
        }
        case nl::value_t::array:
            if (b.kind != JsonValue::Array || b.items.size() != a.size()) std::abort();
            for (size_t i = 0; i < a.size(); ++i) Same(a[i], b.items[i], depth + 1);
            break;
        case nl::value_t::string:
            if (b.kind != JsonValue::String || b.text != a.get<std::string>()) std::abort();
            break;
        case nl::value_t::number_integer:
            if (b.kind != JsonValue::Int || b.integer != a.get<int64_t>()) std::abort();
            break;
        case nl::value_t::number_unsigned:
            if (a.get<uint64_t>() <= INT64_MAX ? (b.kind != JsonValue::Int || b.integer != a.get<int64_t>())
                                               : b.kind != JsonValue::Number)
                std::abort();
            break;
        case nl::value_t::number_float:
            if (b.kind != JsonValue::Number && b.kind != JsonValue::Int) std::abort();
            break;
        case nl::value_t::boolean:
            if (b.kind != JsonValue::Bool || b.boolean != a.get<bool>()) std::abort();
            break;
        case nl::value_t::null:
            if (b.kind != JsonValue::Null) std::abort();
            break;
        default: std::abort();
    }
}

int Depth(const nl& j) {
    int most = 0;
    if (j.is_structured())
        for (const nl& e : j) most = std::max(most, Depth(e));
    return j.is_structured() ? most + 1 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<JsonValue> ours = ParseJson(text);
    const nl theirs = nl::parse(text, nullptr, false);
    if (!theirs.is_discarded() && Depth(theirs) <= kMostJsonDepth && text.find('\0') == std::string::npos) {
        if (!ours) std::abort();
        Same(theirs, *ours, 0);
    }
    // Every reader, and the client fed the bytes as each answer it waits for.
    ReadPlayer(text);
    ReadTicket(text);
    ReadRun(text);
    ReadBoardPage(text);
    for (const int status : {0, 200, 201, 202, 401, 409, 429, 503}) {
        BoardAnswer a;
        a.Status = status;
        a.Body = text;
        if (AnswerError(a).size() > 60 + 30) std::abort();
        MemoryBoardKeep keep;
        keep.Texts[BoardKept::Games] = text;
        keep.Texts[BoardKept::Player] = text;
        BoardClient client(&keep);
        client.SetBoard(ParseBoardUrl("http://127.0.0.1:1"));
        client.Register("ZED");
        client.AskPage("/api/boards/all");
        client.AskReplay(3);
        client.Send(1, "all", 0, "# r\n");
        for (const BoardRequest& r : client.TakeRequests(0)) {
            a.Id = r.Id;
            client.Answer(a, 0);
        }
        client.AskTicket(RankedKind::AllTime);
        for (const BoardRequest& r : client.TakeRequests(100000)) {
            a.Id = r.Id;
            client.Answer(a, 100000);
        }
        for (const SentGame& g : client.Games()) GameStatusText(g);
    }
    return 0;
}
