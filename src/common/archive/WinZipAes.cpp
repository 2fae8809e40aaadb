// WinZip AES on OpenSSL's libcrypto: PBKDF2-HMAC-SHA1 with 1000 rounds derives the encryption key,
// the authentication key and the password verifier; the data is AES in counter mode with a
// little-endian counter starting at 1; HMAC-SHA1 over the encrypted data authenticates it.
#include "common/archive/WinZipAes.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <memory>

namespace vx
{

// Checks and decrypts one raw WinZip AES entry held in memory. The fixed parts are cut off both
// ends, the keys are derived from password and salt, and then the verifier, the authentication
// code and the decryption follow in that order. The output is not touched until the code has
// matched, and a separate result for the verifier lets a caller tell a mistyped password from bad
// data.
WinZipAesResult decryptWinZipAes(const QByteArray& raw, int keyBits, const QByteArray& password, QByteArray& plain)
{
    const int keyLength = keyBits / 8;
    if (keyLength != 16 && keyLength != 24 && keyLength != 32)
        return WinZipAesResult::Damaged;
    const int saltLength = keyLength / 2;
    constexpr int kVerifierLength = 2;
    constexpr int kAuthLength = 10;
    if (raw.size() < saltLength + kVerifierLength + kAuthLength)
        return WinZipAesResult::Damaged;
    const auto* bytes = reinterpret_cast<const unsigned char*>(raw.constData());
    const unsigned char* salt = bytes;
    const unsigned char* verifier = bytes + saltLength;
    const unsigned char* data = verifier + kVerifierLength;
    // With 256-bit keys, 128 raw bytes hold 128 - 16 - 2 - 10 = 100 bytes of data; 28 raw bytes
    // are the least and mean empty data.
    const int dataLength = int(raw.size()) - saltLength - kVerifierLength - kAuthLength;
    const unsigned char* auth = data + dataLength;

    // The derived keys are wiped on every path out.
    struct Derived {
        unsigned char bytes[2 * 32 + 2];
        ~Derived() { OPENSSL_cleanse(bytes, sizeof bytes); }
    } keys;
    unsigned char* derived = keys.bytes;
    // Laid out as encryption key, authentication key, verifier: for 256 bits these are bytes 0-31,
    // 32-63 and 64-65, which fills the 66-byte buffer.
    const int derivedLength = 2 * keyLength + kVerifierLength;
    if (PKCS5_PBKDF2_HMAC_SHA1(
            password.constData(), int(password.size()), salt, saltLength, 1000, derivedLength, derived)
        != 1)
        return WinZipAesResult::Damaged;
    // Two bytes let about 1 wrong password in 65536 through; such a one fails the next check and
    // is reported as Damaged.
    if (CRYPTO_memcmp(derived + 2 * keyLength, verifier, kVerifierLength) != 0)
        return WinZipAesResult::WrongPassword;

    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macLength = 0;
    if (!HMAC(EVP_sha1(), derived + keyLength, keyLength, data, size_t(dataLength), mac, &macLength)
        || CRYPTO_memcmp(mac, auth, kAuthLength) != 0)
        return WinZipAesResult::Damaged;

    // ECB serves only to turn counter blocks into a key stream; OpenSSL's own counter mode counts
    // big-endian, which does not fit here.
    const EVP_CIPHER* cipher = keyLength == 16 ? EVP_aes_128_ecb()
        : keyLength == 24                      ? EVP_aes_192_ecb()
                                               : EVP_aes_256_ecb();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, derived, nullptr) != 1)
        return WinZipAesResult::Damaged;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    plain.resize(dataLength);
    // Raised before each use, so the first block uses 1; after FF 00 the carry gives 00 01.
    unsigned char counter[16] = {};
    unsigned char stream[16];
    for (int offset = 0; offset < dataLength; offset += 16) {
        // Little-endian block counter, starting at 1.
        for (int k = 0; k < 16 && ++counter[k] == 0; ++k) { }
        int outLength = 0;
        if (EVP_EncryptUpdate(ctx.get(), stream, &outLength, counter, 16) != 1 || outLength != 16)
            return WinZipAesResult::Damaged;
        const int n = qMin(16, dataLength - offset);
        for (int k = 0; k < n; ++k)
            plain[offset + k] = char(data[offset + k] ^ stream[k]);
    }
    return WinZipAesResult::Ok;
}

} // namespace vx
