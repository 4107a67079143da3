// Fuzz target: any text typed or pasted into the two poke boxes of the About
// dialog. The first line is the address, the rest the value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "state/cheats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\n');
    const std::string typedAddress = input.substr(0, cut);
    const std::string typedValue = cut == std::string::npos ? "" : input.substr(cut + 1);

    const std::string address = TypeIntoAddressBox(typedAddress);
    const std::string value = TypeIntoValueBox(typedValue);
    if (address.size() > 6 || value.size() > 3) std::abort();

    static auto g = std::make_unique<Game>();
    g->CheatMode = 0;
    for (auto& column : g->Doors)
        for (int32_t& d : column) d = 7;
    const PokeResult result = ApplyPoke(*g, address, value);
    int32_t n = 0;
    const bool number = ConvertToInteger(value, n);
    if (number && (n < -99 || n > 999)) std::abort();  // three characters hold no more
    if (address == "&HB27A") {
        if (result.Closes != number) std::abort();
        const int32_t want = number ? n : 7;
        for (auto& column : g->Doors)
            for (int32_t d : column)
                if (d != want) std::abort();
        if (g->CheatMode != (number ? 5 : 0)) std::abort();
    } else {
        if (!result.Closes) std::abort();
        if (g->CheatMode < 0 || g->CheatMode > 4) std::abort();
    }
    return 0;
}
