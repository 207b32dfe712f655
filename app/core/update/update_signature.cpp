#include "core/update/update_signature.h"

#include <sodium.h>

namespace murmurine::core {

bool isUsableUpdateKey(const QByteArray& publicKey) {
  return sodium_init() >= 0 && publicKey.size() == crypto_sign_PUBLICKEYBYTES;
}

bool verifyUpdateSignature(const QByteArray& payload, const QByteArray& signature, const QByteArray& publicKey) {
  if (!isUsableUpdateKey(publicKey) || signature.size() != crypto_sign_BYTES) return false;
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                     reinterpret_cast<const unsigned char*>(payload.constData()),
                                     static_cast<unsigned long long>(payload.size()),
                                     reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

}  // namespace murmurine::core
