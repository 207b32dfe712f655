#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include "platform/secret_store.h"

namespace murmurine::platform {

// A secret store that keeps its values only while the process runs: nothing
// reaches the disk, so every start is signed out. Reads answer on a later
// turn of the event loop, like a real store.
class InMemorySecretStore : public QObject, public SecretStore {
 public:
  using QObject::QObject;

  void read(const QStringList& accounts, ReadDone done) override;
  void save(const QString& account, const QString& value) override { values_.insert(account, value); }
  void remove(const QString& account) override { values_.remove(account); }

 private:
  QHash<QString, QString> values_;
};

}  // namespace murmurine::platform
