// The autostart entry: written and removed in its folder, and its Exec line
// naming exactly the program, whatever characters its path holds.

#include "platform/login_item.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using murmurine::platform::LoginItem;

class LoginItemTest : public QObject {
  Q_OBJECT

 private slots:
  void writesAndRemovesTheEntry() {
    QTemporaryDir config;
    // Folder and program are passed in, so the test writes to its temporary folder and not to the
    // user's autostart.
    const LoginItem item(config.filePath(QStringLiteral("autostart")), QStringLiteral("/usr/bin/murmurine"));
    QCOMPARE(item.filePath(), config.filePath(QStringLiteral("autostart/murmurine.desktop")));
    QVERIFY(!item.isRegistered());
    // An empty string means success; removing an entry that does not exist counts as such.
    QCOMPARE(item.setRegistered(false), QString());  // nothing to remove

    QCOMPARE(item.setRegistered(true), QString());
    QFile entry(item.filePath());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QCOMPARE(entry.readAll(),
             "[Desktop Entry]\nType=Application\nName=Murmurine\nExec=\"/usr/bin/murmurine\"\nIcon=murmurine\n"
             "Terminal=false\nX-GNOME-Autostart-enabled=true\n");
    QVERIFY(item.isRegistered());
    QCOMPARE(item.setRegistered(true), QString());  // replaced

    QCOMPARE(item.setRegistered(false), QString());
    QVERIFY(!item.isRegistered());
  }

  void quotesTheProgram_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("exec");
    QTest::newRow("spaces") << "/opt/My Apps/murmurine" << QByteArray("Exec=\"/opt/My Apps/murmurine\"");
    // Two layers of escaping apply: quoting puts a backslash before the quote, dollar sign and
    // backtick, and the desktop file's string format then doubles that backslash. In the file, a"b
    // reads a\\"b.
    QTest::newRow("shell characters") << "/o/a\"b$c`d" << QByteArray("Exec=\"/o/a\\\\\"b\\\\$c\\\\`d\"");
    // One backslash becomes two by quoting and four by the string format.
    QTest::newRow("backslash") << "/o/a\\b" << QByteArray("Exec=\"/o/a\\\\\\\\b\"");
    // A percent sign starts a field code in an Exec line, so a literal one is doubled.
    QTest::newRow("field code sign") << "/o/50%u" << QByteArray("Exec=\"/o/50%%u\"");
    // The break is written as a backslash and an n, which keeps Type=Link from becoming a line of
    // its own.
    QTest::newRow("line break") << "/o/a\nType=Link" << QByteArray("Exec=\"/o/a\\nType=Link\"");
  }
  void quotesTheProgram() {
    QFETCH(QString, program);
    QFETCH(QByteArray, exec);
    QTemporaryDir config;
    const LoginItem item(config.path(), program);
    QCOMPARE(item.setRegistered(true), QString());
    QFile entry(item.filePath());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    // The text ends in a line break, so the split adds an empty last element: one group header,
    // six keys and that element make eight.
    const QList<QByteArray> lines = entry.readAll().split('\n');
    QCOMPARE(lines.count(exec), 1);
    QCOMPARE(lines.size(), 8);  // seven keys and the final line break: nothing injected
  }

  void followsXdgConfigHome() {
    qputenv("XDG_CONFIG_HOME", "/tmp/murmurine-config");
    QCOMPARE(LoginItem::defaultFolder(), QStringLiteral("/tmp/murmurine-config/autostart"));
  }
};

QTEST_GUILESS_MAIN(LoginItemTest)
#include "login_item_test.moc"
