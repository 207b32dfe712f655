/*
 * Checks an update file's signature while the file streams in. The constructor feeds the version
 * and file name prefix into one running hash, add() feeds the file after it, and verify() finishes
 * the hash. Blocks must therefore be added in file order.
 */
#include "core/update/update_signature.h"

#include <sodium.h>

#include "core/update/update_signed_message.h"

namespace murmurine::core {

bool isUsableUpdateKey(const QByteArray& publicKey) {
  // sodium_init() returns 1 when the library is already started, so calling it again for each key
  // still passes.
  return sodium_init() >= 0 && publicKey.size() == crypto_sign_PUBLICKEYBYTES;
}

struct UpdateSignatureCheck::State {
  crypto_sign_state sign;
};

UpdateSignatureCheck::UpdateSignatureCheck(const QString& version, const QString& fileName)
    : state_(std::make_unique<State>()) {
  crypto_sign_init(&state_->sign);
  const std::string prefix = updateSignedPrefix(version.toStdString(), fileName.toStdString());
  add(QByteArrayView(prefix.data(), qsizetype(prefix.size())));
}

UpdateSignatureCheck::~UpdateSignatureCheck() = default;

void UpdateSignatureCheck::add(QByteArrayView bytes) {
  crypto_sign_update(&state_->sign, reinterpret_cast<const unsigned char*>(bytes.data()),
                     static_cast<unsigned long long>(bytes.size()));
}

bool UpdateSignatureCheck::verify(const QByteArray& signature, const QByteArray& publicKey) {
  // libsodium reads fixed lengths through the raw pointers below, so a shorter array must be
  // turned away first.
  if (!isUsableUpdateKey(publicKey) || signature.size() != crypto_sign_BYTES) return false;
  return crypto_sign_final_verify(&state_->sign, reinterpret_cast<const unsigned char*>(signature.constData()),
                                  reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

}  // namespace murmurine::core
