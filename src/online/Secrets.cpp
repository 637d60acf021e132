/*
 * Makes random hex strings, checks the form of a secret and hashes one, with OpenSSL supplying the
 * random bytes and the digest.
 */
#include "online/Secrets.h"

#include <fmt/format.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace online {

std::string RandomHex(std::size_t digits) {
    // Two digits come from each byte, rounded up: 7 digits take 4 bytes, whose 8 digits are cut to
    // 7 below.
    std::vector<unsigned char> bytes((digits + 1) / 2);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the system has no random bytes to give");
    }
    return fmt::format("{:02x}", fmt::join(bytes, "")).substr(0, digits);
}

bool IsSecret(std::string_view text) {
    // Uppercase digits fail.
    return text.size() == kSecretDigits && text.find_first_not_of("0123456789abcdef") == text.npos;
}

std::string HashSecret(std::string_view secret) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest.data());
    // The padding keeps leading zeros, so 32 bytes always give 64 digits.
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace online
