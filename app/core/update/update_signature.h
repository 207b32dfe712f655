#pragma once

#include <QByteArray>

namespace murmurine::core {

// Whether `publicKey` can check signatures: 32 bytes, and libsodium started.
bool isUsableUpdateKey(const QByteArray& publicKey);

// Whether `signature` (64 bytes) is the Ed25519 signature of `payload` made
// with the secret half of `publicKey`.
bool verifyUpdateSignature(const QByteArray& payload, const QByteArray& signature, const QByteArray& publicKey);

}  // namespace murmurine::core
