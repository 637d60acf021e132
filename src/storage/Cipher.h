#pragma once

#include <openssl/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace storage {

// AES-256-GCM under a key derived from a password. Deriving the key and scheduling it are the slow parts,
// so both happen once, in the constructor.
class Cipher final {
public:
    explicit Cipher(std::string_view password);

    // A fresh nonce, the ciphertext and the tag. The label is not stored, but Open needs the same one.
    std::string Seal(std::string_view plain, std::string_view label);
    // Nothing if the bytes were altered, or sealed under another label or password.
    std::optional<std::string> Open(std::string_view sealed, std::string_view label);

private:
    using Context = std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)>;

    Context sealer_;
    Context opener_;
};

}  // namespace storage
