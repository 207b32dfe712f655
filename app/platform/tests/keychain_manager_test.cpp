// The keychain over the test session's own unlocked gnome-keyring: what the
// program stores is what secret-tool finds.

#include "platform/keychain_manager.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#undef signals
#include <libsecret/secret.h>
// GLib's headers use signals as a plain name, which Qt's macro would rewrite. It is therefore
// undefined for the libsecret include and restored here.
#define signals Q_SIGNALS

using murmurine::platform::KeychainManager;

namespace {

const QString kAccount = QStringLiteral("murmurine.test_key");

// Runs the event loop until the callback has answered, for at most ten seconds. No value means
// that no answer came, while an empty hash means that the keychain answered and found nothing; the
// tests rely on that difference.
std::optional<QHash<QString, QString>> readBack(KeychainManager& keychain, const QStringList& accounts) {
  std::optional<QHash<QString, QString>> answer;
  keychain.read(accounts, [&](const QHash<QString, QString>& values) { answer = values; });
  if (!QTest::qWaitFor([&] { return answer.has_value(); }, 10000)) return std::nullopt;
  return answer;
}

// secret-tool's own view of the store; its standard output.
QString secretTool(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral("secret-tool"), arguments);
  tool.waitForFinished(10000);
  return QString::fromUtf8(tool.readAllStandardOutput());
}

QString lookUp(const QString& account) {
  return secretTool({"lookup", "service", "com.murmurine.auth", "account", account});
}

// Counts stored items by the lines of the listing that begin with "[/", the item's path in
// brackets. The multiline option lets ^ match at every line, and --all lists duplicates too, so a
// second item for one account would give 2.
int itemsOf(const QString& account) {
  const QString listing = secretTool({"search", "--all", "service", "com.murmurine.auth", "account", account});
  return int(listing.count(QRegularExpression(QStringLiteral("^\\[/"), QRegularExpression::MultilineOption)));
}

}  // namespace

class KeychainManagerTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) QSKIP("needs the test session's keyring");
    // Nothing on the successful paths is worth a warning.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
  }
  // Runs after every test function, even a failed one, so no test finds an item that an earlier
  // one left under this account.
  void cleanup() { secretTool({"clear", "service", "com.murmurine.auth", "account", kAccount}); }

  void savesOverwritesInPlaceReadsAndDeletes() {
    KeychainManager keychain;
    keychain.save(kAccount, QStringLiteral("first"));
    keychain.save(kAccount, QStringLiteral("sécrèt ✓"));
    // The account that was never saved must be absent from the answer, not present with an empty
    // value.
    QCOMPARE(readBack(keychain, {kAccount, QStringLiteral("murmurine.never_saved")}),
             (QHash<QString, QString>{{kAccount, QStringLiteral("sécrèt ✓")}}));
    QCOMPARE(lookUp(kAccount), QStringLiteral("sécrèt ✓"));
    // One item after two saves shows that the second replaced the first instead of adding to it.
    QCOMPARE(itemsOf(kAccount), 1);

    keychain.remove(kAccount);
    keychain.remove(kAccount);  // already gone: no failure
    QCOMPARE(readBack(keychain, {kAccount}), (QHash<QString, QString>{}));
    QCOMPARE(itemsOf(kAccount), 0);
  }

  void writesAskedForFinishBeforeTheManagerGoes() {
    {
      // The inner block destroys the manager right after the save, with no event loop run in
      // between. The lookup then asks from another process, so the write must have been completed
      // by the destructor at the latest.
      KeychainManager keychain;
      keychain.save(kAccount, QStringLiteral("kept"));
    }
    QCOMPARE(lookUp(kAccount), QStringLiteral("kept"));
  }

  void findsAnItemAnotherProgramStored() {
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"),
               {"store", "--label=other", "service", "com.murmurine.auth", "account", kAccount});
    tool.write("from secret-tool");
    // secret-tool reads the secret from its standard input up to the end, so it would keep waiting
    // if the channel stayed open.
    tool.closeWriteChannel();
    QVERIFY(tool.waitForFinished(10000));
    KeychainManager keychain;
    QCOMPARE(readBack(keychain, {kAccount}), (QHash<QString, QString>{{kAccount, QStringLiteral("from secret-tool")}}));
  }

  void anItemThatIsNotUtf8ReadsAsMissing() {
    // The bytes 0xff and 0xfe cannot occur in UTF-8. They go in through libsecret directly, with
    // their length and a binary content type.
    SecretValue* bytes = secret_value_new("\xff\xfe\x80", 3, "application/octet-stream");
    GError* error = nullptr;
    const SecretSchema schema = {"test",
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
    const QByteArray account = kAccount.toUtf8();
    const bool stored =
        secret_password_store_binary_sync(&schema, SECRET_COLLECTION_DEFAULT, "binary", bytes, nullptr, &error,
                                          "service", "com.murmurine.auth", "account", account.constData(), nullptr);
    // The synchronous store is done with the value, so the test gives up its own reference before
    // a failed check can leave the function.
    secret_value_unref(bytes);
    QVERIFY2(stored, error ? error->message : "");
    KeychainManager keychain;
    QCOMPARE(readBack(keychain, {kAccount}), (QHash<QString, QString>{}));
  }
};

QTEST_GUILESS_MAIN(KeychainManagerTest)
#include "keychain_manager_test.moc"
