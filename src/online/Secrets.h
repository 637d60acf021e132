#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace online {

inline constexpr std::size_t kSecretDigits = 64;

// Lowercase hexadecimal digits from the system's secure generator, never from the game's seeded one.
std::string RandomHex(std::size_t digits);
bool IsSecret(std::string_view text);
// SHA-256. Secrets are 256 random bits, so they need neither salt nor stretching.
std::string HashSecret(std::string_view secret);

}  // namespace online
