#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace murmurine::platform {

// The user's secret store for the signed-in session's credentials, one text
// per account name under the application's service. Reads answer later, on
// the main thread, so that a slow or locked store never holds up the user
// interface. Main thread only.
class SecretStore {
 public:
  // The accounts found, by name; accounts that are missing are left out.
  using ReadDone = std::function<void(const QHash<QString, QString>& values)>;

  virtual ~SecretStore() = default;

  virtual void read(const QStringList& accounts, ReadDone done) = 0;
  // Replaces the account's value; a failure is dropped.
  virtual void save(const QString& account, const QString& value) = 0;
  // Removes the account; a missing account is no failure.
  virtual void remove(const QString& account) = 0;
};

}  // namespace murmurine::platform
