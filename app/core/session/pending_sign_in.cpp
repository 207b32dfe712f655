#include "core/session/pending_sign_in.h"

#include <QRandomGenerator>
#include <QUrlQuery>
#include <array>

namespace murmurine::core {

QString PendingSignIn::start(const QDateTime& now) {
  std::array<quint32, 8> words;
  QRandomGenerator::system()->fillRange(words.data(), words.size());
  const QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof(words));
  state_ = QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
  startedAt_ = now;
  return *state_;
}

bool PendingSignIn::take(const QUrl& callback, const QDateTime& now) {
  if (!state_) return false;
  if (startedAt_.secsTo(now) > kLifetimeSecs) {
    state_.reset();
    return false;
  }
  const QUrlQuery query(callback);
  const QString stateKey = QStringLiteral("state");
  if (query.hasQueryItem(stateKey) && query.queryItemValue(stateKey, QUrl::FullyDecoded) != *state_) return false;
  state_.reset();
  return true;
}

}  // namespace murmurine::core
