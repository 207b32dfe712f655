#include "platform/keychain_manager.h"

#include <QHash>
#include <QStringDecoder>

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
std::optional<QString> lookUp(const QByteArray& account) {
  GError* error = nullptr;
  SecretValue* value = secret_password_lookup_binary_sync(
      &kSchema, nullptr, &error, "service", kServiceUtf8.constData(), "account", account.constData(), nullptr);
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

KeychainManager::KeychainManager(QObject* parent) : QObject(parent), worker_([this] { runJobs(); }) {}

KeychainManager::~KeychainManager() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void KeychainManager::read(const QStringList& accounts, ReadDone done) {
  enqueue([this, accounts, done = std::move(done)] {
    QHash<QString, QString> found;
    for (const QString& account : accounts) {
      if (std::optional<QString> value = lookUp(account.toUtf8())) found.insert(account, *value);
    }
    QMetaObject::invokeMethod(
        this, [done, found] { done(found); }, Qt::QueuedConnection);
  });
}

void KeychainManager::save(const QString& account, const QString& value) {
  enqueue([account = account.toUtf8(), value = value.toUtf8()] {
    const QByteArray label = "Murmurine " + account;
    GError* error = nullptr;
    // Stores over an item with the same attributes, so there is never a
    // moment without one.
    if (!secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, label.constData(), value.constData(), nullptr,
                                    &error, "service", kServiceUtf8.constData(), "account", account.constData(),
                                    nullptr)) {
      logFailure("store", account, error);
    }
  });
}

void KeychainManager::remove(const QString& account) {
  enqueue([account = account.toUtf8()] {
    GError* error = nullptr;
    secret_password_clear_sync(&kSchema, nullptr, &error, "service", kServiceUtf8.constData(), "account",
                               account.constData(), nullptr);
    // False without an error only means there was no such item.
    if (error) logFailure("remove", account, error);
  });
}

void KeychainManager::enqueue(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void KeychainManager::runJobs() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace murmurine::platform
