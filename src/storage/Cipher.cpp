/*
 * Encrypts and authenticates save data with AES-256-GCM. The constructor derives the key from the
 * password once and loads it into two OpenSSL contexts, one for Seal and one for Open, so each
 * message only sets a new nonce. A sealed text is the nonce, the encrypted body and the tag, in
 * that order. Both calls change their context, so one Cipher must not run the same operation on
 * two threads at once.
 */
#include "storage/Cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>

#include "base/Assets.h"

namespace storage {
namespace {

constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
// The password ships with the game, so it keeps out casual editing and no more: a salt for each file or
// more rounds would only slow the start. Changing either constant makes every save unreadable.
constexpr std::string_view kSalt = "dravik save file 1";
constexpr int kRounds = 20'000;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* WritableBytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

void Check(bool succeeded) {
    if (!succeeded) throw base::FatalError("OpenSSL cannot provide the save file's encryption");
}

// Starts a message and runs the input through the cipher; only the tag is left to the caller.
void Transform(EVP_CIPHER_CTX* context, const unsigned char* nonce, std::string_view label,
               std::string_view input, unsigned char* output) {
    // With -1 and a null cipher and key, the context keeps the direction and key from the
    // constructor; only the nonce changes.
    constexpr int kSameDirection = -1;
    int written = 0;
    Check(EVP_CipherInit_ex(context, nullptr, nullptr, nullptr, nonce, kSameDirection) == 1 &&
          EVP_CipherUpdate(context, nullptr, &written, Bytes(label), label.size()) == 1 &&
          EVP_CipherUpdate(context, output, &written, Bytes(input), input.size()) == 1);
}

// GCM has no bytes left to write at the end, so one spare byte is enough for the output. When
// opening, this is the step that compares the tag.
bool Finish(EVP_CIPHER_CTX* context) {
    unsigned char noOutput = 0;
    int written = 0;
    return EVP_CipherFinal_ex(context, &noOutput, &written) == 1;
}

}  // namespace

Cipher::Cipher(std::string_view password)
    : sealer_(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free), opener_(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free) {
    std::array<unsigned char, kKeySize> key;
    Check(sealer_ && opener_);
    Check(PKCS5_PBKDF2_HMAC(password.data(), password.size(), Bytes(kSalt), kSalt.size(), kRounds,
                            EVP_sha256(), key.size(), key.data()) == 1);
    Check(EVP_EncryptInit_ex(sealer_.get(), EVP_aes_256_gcm(), nullptr, key.data(), nullptr) == 1);
    Check(EVP_DecryptInit_ex(opener_.get(), EVP_aes_256_gcm(), nullptr, key.data(), nullptr) == 1);
}

std::string Cipher::Seal(std::string_view plain, std::string_view label) {
    // 100 bytes of text make 128: nonce at 0 to 11, body at 12 to 111, tag at 112 to 127.
    std::string sealed(kNonceSize + plain.size() + kTagSize, '\0');
    unsigned char* const nonce = WritableBytes(sealed);
    unsigned char* const body = nonce + kNonceSize;
    // GCM must never use a nonce twice with one key, so each message draws a new one.
    Check(RAND_bytes(nonce, kNonceSize) == 1);
    Transform(sealer_.get(), nonce, label, plain, body);
    Check(Finish(sealer_.get()));
    // The tag exists only once Finish has run.
    Check(EVP_CIPHER_CTX_ctrl(sealer_.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + plain.size()) == 1);
    return sealed;
}

std::optional<std::string> Cipher::Open(std::string_view sealed, std::string_view label) {
    // Also keeps the subtraction below from wrapping round for inputs under 28 bytes.
    if (sealed.size() < kNonceSize + kTagSize) return std::nullopt;
    std::string plain(sealed.size() - kNonceSize - kTagSize, '\0');
    std::string tag(sealed.substr(kNonceSize + plain.size()));
    Transform(opener_.get(), Bytes(sealed), label, sealed.substr(kNonceSize, plain.size()),
              WritableBytes(plain));
    Check(EVP_CIPHER_CTX_ctrl(opener_.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1);
    // The text is already decrypted here but not yet verified, so it must not be returned earlier.
    // A wrong password, another label or a changed byte ends in nullopt, whereas a failure of
    // OpenSSL's other calls throws.
    if (!Finish(opener_.get())) return std::nullopt;
    return plain;
}

}  // namespace storage
