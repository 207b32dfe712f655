#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/secret_store.h"

namespace murmurine::platform {

// The secret store over the desktop's Secret Service (libsecret). Each
// account is one item of the default collection with the attributes
// "service" = "com.murmurine.auth" and "account" = the account name, so
// `secret-tool lookup service com.murmurine.auth account <name>` finds it.
// A save replaces the item in place; a failed save or removal is logged in
// one line without the value, and what was not stored lasts for this run only.
//
// Threads: the manager lives on the main thread; one worker thread of its own
// runs the store's blocking calls one after another, in the order they were
// asked for, and reads answer on the main thread. The worker shares only
// `Queue` (under its mutex), so the manager can be gone while a call the
// store never answers (a locked keyring's unlock prompt) still blocks it.
class KeychainManager : public QObject, public SecretStore {
 public:
  static constexpr QStringView kService = u"com.murmurine.auth";
  // How long the destructor lets asked-for saves and removals run, and how
  // long it then waits for the cancelled calls to return.
  static constexpr std::chrono::milliseconds kFlushTime{1500};
  static constexpr std::chrono::milliseconds kCancelTime{500};

  explicit KeychainManager(QObject* parent = nullptr);
  // Runs the saves and removals already asked for, for at most kFlushTime;
  // then cancels what is left and returns within kCancelTime, leaving a call
  // that ignores the cancellation to end with the process. Reads not
  // answered yet are dropped.
  ~KeychainManager() override;

  void read(const QStringList& accounts, ReadDone done) override;
  void save(const QString& account, const QString& value) override;
  void remove(const QString& account) override;

 private:
  struct Queue;
  using Job = std::function<void(Queue&)>;

  void enqueue(Job job);
  static void runJobs(const std::shared_ptr<Queue>& queue);

  std::shared_ptr<Queue> queue_;
  std::thread worker_;
};

}  // namespace murmurine::platform
