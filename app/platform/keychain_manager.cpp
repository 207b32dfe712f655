#include "platform/keychain_manager.h"

#include <QHash>
#include <QStringDecoder>
#include <condition_variable>
#include <deque>
#include <mutex>

// GLib's headers use "signals" as a member name.
#undef signals
#include <libsecret/secret.h>
#define signals Q_SIGNALS

namespace murmurine::platform {
namespace {

// Items are found by their attributes alone, whatever schema stored them.
const SecretSchema kSchema = {"com.murmurine.Credential",
                              SECRET_SCHEMA_DONT_MATCH_NAME,
                              {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                               {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                               {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                              0,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr};

const QByteArray kServiceUtf8 = KeychainManager::kService.toUtf8();

void logFailure(const char* action, const QByteArray& account, GError* error) {
  qWarning("[Murmurine] Could not %s \"%s\" in the secret store: %s", action, account.constData(),
           error ? error->message : "unknown error");
  g_clear_error(&error);
}

// The item's text; nothing when it is missing, unreadable or not UTF-8.
std::optional<QString> lookUp(const QByteArray& account, GCancellable* cancellable) {
  GError* error = nullptr;
  SecretValue* value = secret_password_lookup_binary_sync(
      &kSchema, cancellable, &error, "service", kServiceUtf8.constData(), "account", account.constData(), nullptr);
  if (!value) {
    if (error) logFailure("read", account, error);
    return std::nullopt;
  }
  gsize length = 0;
  const gchar* bytes = secret_value_get(value, &length);
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder(QByteArrayView(bytes, qsizetype(length)));
  secret_value_unref(value);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

}  // namespace

struct KeychainManager::Queue {
  Queue() : cancellable(g_cancellable_new()) {}
  ~Queue() { g_object_unref(cancellable); }

  GCancellable* const cancellable;  // cancelled once the manager stops waiting
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Job> jobs;    // guarded by mutex
  bool stopping = false;   // guarded by mutex
  bool finished = false;   // guarded by mutex: the worker has left
  bool abandoned = false;  // guarded by mutex: the manager is gone, answer nothing
};

KeychainManager::KeychainManager(QObject* parent)
    : QObject(parent), queue_(std::make_shared<Queue>()), worker_([queue = queue_] { runJobs(queue); }) {}

KeychainManager::~KeychainManager() {
  std::unique_lock lock(queue_->mutex);
  queue_->stopping = true;
  queue_->changed.notify_all();
  const auto finished = [this] { return queue_->finished; };
  if (!queue_->changed.wait_for(lock, kFlushTime, finished)) {
    lock.unlock();
    g_cancellable_cancel(queue_->cancellable);
    lock.lock();
    queue_->changed.wait_for(lock, kCancelTime, finished);
  }
  if (queue_->finished) {
    lock.unlock();
    worker_.join();
    return;
  }
  // A call that ignores its cancellation must not hold up the program's end.
  qWarning("[Murmurine] The secret store did not answer; its last call is abandoned");
  queue_->abandoned = true;
  worker_.detach();
}

void KeychainManager::read(const QStringList& accounts, ReadDone done) {
  enqueue([this, accounts, done = std::move(done)](Queue& queue) {
    QHash<QString, QString> found;
    for (const QString& account : accounts) {
      if (std::optional<QString> value = lookUp(account.toUtf8(), queue.cancellable)) found.insert(account, *value);
    }
    // The manager is alive while the queue says so, under its lock.
    std::lock_guard lock(queue.mutex);
    if (queue.abandoned) return;
    QMetaObject::invokeMethod(
        this, [done, found] { done(found); }, Qt::QueuedConnection);
  });
}

void KeychainManager::save(const QString& account, const QString& value) {
  enqueue([account = account.toUtf8(), value = value.toUtf8()](Queue& queue) {
    const QByteArray label = "Murmurine " + account;
    GError* error = nullptr;
    // Stores over an item with the same attributes, so there is never a
    // moment without one.
    if (!secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, label.constData(), value.constData(),
                                    queue.cancellable, &error, "service", kServiceUtf8.constData(), "account",
                                    account.constData(), nullptr)) {
      logFailure("store", account, error);
    }
  });
}

void KeychainManager::remove(const QString& account) {
  enqueue([account = account.toUtf8()](Queue& queue) {
    GError* error = nullptr;
    secret_password_clear_sync(&kSchema, queue.cancellable, &error, "service", kServiceUtf8.constData(), "account",
                               account.constData(), nullptr);
    // False without an error only means there was no such item.
    if (error) logFailure("remove", account, error);
  });
}

void KeychainManager::enqueue(Job job) {
  std::lock_guard lock(queue_->mutex);
  queue_->jobs.push_back(std::move(job));
  queue_->changed.notify_all();
}

void KeychainManager::runJobs(const std::shared_ptr<Queue>& queue) {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(queue->mutex);
      queue->changed.wait(lock, [&] { return queue->stopping || !queue->jobs.empty(); });
      if (queue->jobs.empty()) {
        queue->finished = true;
        queue->changed.notify_all();
        return;
      }
      job = std::move(queue->jobs.front());
      queue->jobs.pop_front();
    }
    job(*queue);
  }
}

}  // namespace murmurine::platform
