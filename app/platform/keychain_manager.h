#pragma once

#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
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
// asked for, and reads answer on the main thread. jobs_ and stopping_ are
// shared, under mutex_.
class KeychainManager : public QObject, public SecretStore {
 public:
  static constexpr QStringView kService = u"com.murmurine.auth";

  explicit KeychainManager(QObject* parent = nullptr);
  // Runs every save and removal already asked for before it returns; reads
  // not answered yet are dropped.
  ~KeychainManager() override;

  void read(const QStringList& accounts, ReadDone done) override;
  void save(const QString& account, const QString& value) override;
  void remove(const QString& account) override;

 private:
  void enqueue(std::function<void()> job);
  void runJobs();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace murmurine::platform
