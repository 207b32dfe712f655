/*
 * Checks how the device identifier is made: from the first listed file that holds a machine id, or
 * at random when there is none. One test builds its own files in a temporary folder, and the last
 * calls deviceIdentifier from several threads, where the result has to be shared by the whole
 * process.
 */
#include "platform/device_identifier.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

using namespace murmurine::platform;

namespace {

QString sha256Hex(const QByteArray& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

bool isIdentifier(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^[0-9a-f]{64}$"));
  return form.match(text).hasMatch();
}

}  // namespace

class DeviceIdentifierTest : public QObject {
  Q_OBJECT

 private slots:
  void hashesTheFirstMachineIdThatHasOne() {
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& content) {
      QFile file(dir.filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(content);
    };
    // A file with nothing but a line break has to count as having no id, so the search goes on to
    // the next path.
    write(QStringLiteral("empty"), "\n");
    write(QStringLiteral("dbus"), "0123456789abcdef0123456789abcdef\n");
    const QString missing = dir.filePath(QStringLiteral("missing"));
    // The hash is over the id without the line break that ends the file.
    const QString expected = sha256Hex("0123456789abcdef0123456789abcdef");
    QCOMPARE(deviceIdentifierFrom({missing, dir.filePath("empty"), dir.filePath("dbus")}), expected);
    QCOMPARE(deviceIdentifierFrom({dir.filePath("dbus"), missing}), expected);
  }

  void isRandomWithoutAMachineId() {
    const QString first = deviceIdentifierFrom({});
    QVERIFY(isIdentifier(first));
    QVERIFY(first != deviceIdentifierFrom({}));
  }

  void isTheSameForEveryCallerOfTheRun() {
    QList<QFuture<QString>> callers;
    // Eight pool threads race with the call below, so a value made twice at first use would show
    // up as a mismatch.
    for (int i = 0; i < 8; ++i) callers.append(QtConcurrent::run(&deviceIdentifier));
    const QString mine = deviceIdentifier();
    QVERIFY(isIdentifier(mine));
    for (QFuture<QString>& caller : callers) QCOMPARE(caller.result(), mine);
    if (QFile::exists(QStringLiteral("/etc/machine-id"))) {
      QCOMPARE(mine, deviceIdentifierFrom({QStringLiteral("/etc/machine-id")}));
    }
  }
};

QTEST_GUILESS_MAIN(DeviceIdentifierTest)
#include "device_identifier_test.moc"
