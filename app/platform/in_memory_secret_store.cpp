/*
 * Answers a read with the values as they stood at the call; accounts without a value are left out.
 */
#include "platform/in_memory_secret_store.h"

#include <QTimer>

namespace murmurine::platform {

void InMemorySecretStore::read(const QStringList& accounts, ReadDone done) {
  QHash<QString, QString> found;
  for (const QString& account : accounts) {
    if (auto it = values_.constFind(account); it != values_.constEnd()) found.insert(account, *it);
  }
  // A pending answer is dropped if the store is destroyed first.
  QTimer::singleShot(0, this, [done = std::move(done), found] { done(found); });
}

}  // namespace murmurine::platform
