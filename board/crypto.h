// Tokens: 256 random bits from the kernel, written as hex, and the SHA-256
// digest the board keeps instead (of tokens and of replay bytes).
#pragma once

#include <string>
#include <string_view>

// 64 lower-case hex digits; throws when the kernel gives no randomness.
std::string NewToken();
// 64-bit random number (seeds, claim ids).
uint64_t RandomU64();
std::string Sha256Hex(std::string_view bytes);
