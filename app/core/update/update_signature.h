#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

namespace murmurine::core {

// Whether `publicKey` can check signatures: 32 bytes, and libsodium started.
bool isUsableUpdateKey(const QByteArray& publicKey);

// Checks an update file's Ed25519 signature (libsodium's multi-part form,
// Ed25519ph) while its bytes arrive, so the file is never held in memory:
// the signed message is the release's version and file name, then the file.
class UpdateSignatureCheck {
 public:
  UpdateSignatureCheck(const QString& version, const QString& fileName);
  ~UpdateSignatureCheck();
  UpdateSignatureCheck(const UpdateSignatureCheck&) = delete;
  UpdateSignatureCheck& operator=(const UpdateSignatureCheck&) = delete;

  // The next bytes of the file.
  void add(QByteArrayView bytes);
  // Whether `signature` (64 bytes) signs everything added, made with the
  // secret half of `publicKey`. Ends the check: call it once.
  bool verify(const QByteArray& signature, const QByteArray& publicKey);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace murmurine::core
