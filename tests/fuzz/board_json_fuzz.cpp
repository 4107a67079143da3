// Fuzz target: a request body as the board's API reads it. The body goes
// through the same size and depth checks and the JSON library's parser, and
// the fields are taken as the handlers take them; nothing may crash, and a
// body let through is an object within the caps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<nlohmann::json> j = ParseJsonObject(body, why);
    if (!j) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (!j->is_object() || body.size() > kMostBodyBytes || !JsonDepthWithin(body, kMostJsonDepth)) std::abort();
    // What the handlers read: a name, a board, a ticket and a replay.
    if (const auto n = j->find("name"); n != j->end() && n->is_string()) (void)ParseName(n->get<std::string>());
    if (const auto b = j->find("board"); b != j->end() && b->is_string()) (void)(*b == "all");
    if (const auto t = j->find("ticket"); t != j->end() && t->is_number_integer()) (void)t->get<int64_t>();
    if (const auto r = j->find("replay"); r != j->end() && r->is_string()) {
        const std::string replay = r->get<std::string>();
        (void)replay.find('\0');
    }
    // An answer made of it is written without throwing.
    (void)j->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return 0;
}
