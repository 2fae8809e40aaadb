// Decryption of WinZip AES entries (AE-1 and AE-2) from their raw bytes: salt, password verifier,
// encrypted data and authentication code.
#pragma once

#include <QByteArray>
#include <QString>

namespace vx
{

enum class WinZipAesResult { Ok, WrongPassword, Damaged };

// raw = salt (8, 12 or 16 bytes for 128, 192 or 256-bit keys), 2-byte password verifier, the data
// encrypted in counter mode, and the first 10 bytes of its HMAC-SHA1. The authentication code is
// checked before anything is decrypted.
WinZipAesResult decryptWinZipAes(const QByteArray& raw, int keyBits, const QByteArray& password, QByteArray& plain);

} // namespace vx
