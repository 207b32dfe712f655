/*
 * Remembers each started sign-in by its state value and start time, and drops the outdated ones
 * before every start and every take.
 */
#include "core/session/pending_sign_in.h"

#include <QRandomGenerator>
#include <QUrlQuery>
#include <array>

namespace murmurine::core {

QString PendingSignIn::start(const QDateTime& now) {
  forgetExpired(now);
  // Eight 32-bit words are 32 random bytes, which become 43 characters that need no escaping in a
  // URL.
  std::array<quint32, 8> words;
  QRandomGenerator::system()->fillRange(words.data(), words.size());
  const QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof(words));
  const QString state =
      QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
  startedAt_.insert(state, now);
  return state;
}

bool PendingSignIn::take(const QUrl& callback, const QDateTime& now) {
  forgetExpired(now);
  const QUrlQuery query(callback);
  const QString stateKey = QStringLiteral("state");
  if (!query.hasQueryItem(stateKey)) return false;
  // Looks up and deletes in one step, so a second callback with the same state gets false.
  return startedAt_.remove(query.queryItemValue(stateKey, QUrl::FullyDecoded)) > 0;
}

void PendingSignIn::forgetExpired(const QDateTime& now) {
  // Exactly 600 seconds still counts; 601 is too old.
  startedAt_.removeIf([&](const auto& started) { return started.value().secsTo(now) > kLifetimeSecs; });
}

}  // namespace murmurine::core
