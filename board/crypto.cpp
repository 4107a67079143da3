// getrandom(2) for the random bits, libcrypto's SHA-256 for the digests.
#include "crypto.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace {

// Random values come straight from the kernel through a loop that runs until the whole buffer is
// filled, so a short read or an interrupted call leaves no byte unset. Tokens and digests share
// one hex writer, and a failure of either source is thrown as std::runtime_error.
void Fill(unsigned char* out, size_t n) {
    size_t got = 0;
    while (got < n) {
        const ssize_t r = getrandom(out + got, n - got, 0);
        if (r < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("no random bits from the kernel");
        }
        got += static_cast<size_t>(r);
    }
}

std::string Hex(const unsigned char* p, size_t n) {
    static const char kDigits[] = "0123456789abcdef";
    std::string s(n * 2, '0');
    for (size_t i = 0; i < n; ++i) {
        // High half first: byte 0x2f gives '2', then 'f'.
        s[2 * i] = kDigits[p[i] >> 4];
        s[2 * i + 1] = kDigits[p[i] & 15];
    }
    return s;
}

}  // namespace

std::string NewToken() {
    unsigned char bits[32];
    Fill(bits, sizeof bits);
    return Hex(bits, sizeof bits);
}

uint64_t RandomU64() {
    unsigned char bits[8];
    Fill(bits, sizeof bits);
    uint64_t v = 0;
    // The first byte ends up highest: after 1, a 2 gives 1 << 8 | 2 = 258.
    for (unsigned char b : bits) v = v << 8 | b;
    return v;
}

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return Hex(digest, n);
}
