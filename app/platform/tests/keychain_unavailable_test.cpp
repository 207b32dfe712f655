// The keychain when the Secret Service cannot be reached: reads find nothing,
// and a failed write says so in one line that never holds the value.

#include <QTest>

#include "platform/keychain_manager.h"

using murmurine::platform::KeychainManager;

namespace {

QStringList messages;

void keep(QtMsgType, const QMessageLogContext&, const QString& message) { messages.append(message); }

}  // namespace

class KeychainUnavailableTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Before anything in this process reaches the bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    qInstallMessageHandler(keep);
  }
  void cleanupTestCase() { qInstallMessageHandler(nullptr); }

  void failedWritesAreLoggedWithoutTheValue() {
    {
      KeychainManager keychain;
      keychain.save(QStringLiteral("murmurine.device_key"), QStringLiteral("secret-device-key"));
    }
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(QStringLiteral("Could not store \"murmurine.device_key\"")), qPrintable(messages[0]));
    QVERIFY(!messages[0].contains(QStringLiteral("secret-device-key")));
  }

  void readsFindNothing() {
    KeychainManager keychain;
    std::optional<QHash<QString, QString>> answer;
    keychain.read({QStringLiteral("murmurine.device_key")},
                  [&](const QHash<QString, QString>& values) { answer = values; });
    QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 10000);
    QVERIFY(answer->isEmpty());
  }
};

QTEST_GUILESS_MAIN(KeychainUnavailableTest)
#include "keychain_unavailable_test.moc"
