// Two launches in one test process, sharing a runtime folder: the first
// listens, the later one hands over its link.

#include "single_instance.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <vector>

#include "launch_arguments.h"

using murmurine::shell::SingleInstance;
using murmurine::shell::takeCallbackUrl;

namespace {

// Sends raw bytes the way a careless or hostile local program might.
void sendRaw(const QString& folder, const QByteArray& bytes) {
  // QVERIFY returns only from the function it stands in, so a failure here marks the test failed
  // while the calling test runs on.
  QLocalSocket socket;
  socket.connectToServer(folder + QStringLiteral("/murmurine.sock"));
  QVERIFY(socket.waitForConnected(5000));
  socket.write(bytes);
  QVERIFY(socket.waitForBytesWritten(5000));
  socket.disconnectFromServer();
}

}  // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus `_data`. Each test
// that claims makes its own temporary folder, so no socket carries over, and declares it before
// the instances so that it outlives them.
class SingleInstanceTest : public QObject {
  Q_OBJECT

 private slots:
  // The link leaves the arguments, and its bytes the argument area, that
  // /proc/<pid>/cmdline shows; what else was given stays for Qt.
  void callbackLinksLeaveTheCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("no link") << QStringList{"murmurine", "--menu"} << QString() << QStringList{"murmurine", "--menu"};
    QTest::newRow("the browser's answer") << QStringList{"murmurine", "murmurine://auth?code=c&state=s"}
                                          << "murmurine://auth?code=c&state=s" << QStringList{"murmurine"};
    // Only the first link is handed back, yet both must go: five arguments become three.
    QTest::newRow("links among options") << QStringList{"murmurine", "murmurine://a?code=1", "-platform", "xcb",
                                                        "murmurine://b?code=2"}
                                         << "murmurine://a?code=1" << QStringList{"murmurine", "-platform", "xcb"};
    QTest::newRow("another scheme") << QStringList{"murmurine", "https://example.com/?code=1"} << QString()
                                    << QStringList{"murmurine", "https://example.com/?code=1"};
  }
  void callbackLinksLeaveTheCommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, taken);
    QFETCH(QStringList, kept);
    // One block with each argument ending in a zero byte, as the kernel lays
    // out a process's arguments.
    QByteArray area;
    // The zero byte is appended explicitly so that it counts in area.size(). The block must be
    // complete before pointers into it are taken, as appending may move it.
    for (const QString& argument : arguments) area += argument.toLocal8Bit() + '\0';
    std::vector<char*> argv;
    // Steps from one argument to the next: "murmurine" is 9 bytes long, so the second argument
    // starts at offset 10.
    for (qsizetype at = 0; at < area.size(); at += qsizetype(std::strlen(area.data() + at)) + 1) {
      argv.push_back(area.data() + at);
    }
    argv.push_back(nullptr);
    // A variable of its own, because takeCallbackUrl() lowers it when it removes links; the checks
    // below read the new count.
    int argc = int(arguments.size());

    QCOMPARE(takeCallbackUrl(argc, argv.data()), taken);
    QStringList left;
    for (int index = 0; index < argc; ++index) left.append(QString::fromLocal8Bit(argv[std::size_t(index)]));
    QCOMPARE(left, kept);
    // The list must still end in a null pointer at its new length: with two of five arguments
    // removed, at argv[3].
    QVERIFY(argv[std::size_t(argc)] == nullptr);
    // Looks through the whole block, zero bytes included, so links cut from argv must be wiped
    // from memory too. The colon keeps the program name "murmurine" from matching.
    QVERIFY(!area.contains("murmurine:"));
  }

  void theFirstLaunchListensAndLaterOnesHandOver() {
    QTemporaryDir folder;
    SingleInstance first(folder.path());
    QVERIFY(first.claim());
    // The spies exist before anything is forwarded, since a spy records only what is emitted after
    // its creation.
    QSignalSpy urls(&first, &SingleInstance::urlReceived);
    QSignalSpy raises(&first, &SingleInstance::activationRequested);

    SingleInstance later(folder.path());
    QVERIFY(!later.claim());
    QVERIFY(later.forward(QStringLiteral("murmurine://auth?code=abc&state=s")));
    // Both instances live in this thread. wait() runs the event loop and counts only signals
    // emitted after it starts, so forward() has to return before the link is announced.
    QVERIFY(urls.wait(5000));
    QCOMPARE(urls[0][0].toUrl(), QUrl(QStringLiteral("murmurine://auth?code=abc&state=s")));
    // An empty message carries no link and asks only for activation.
    QVERIFY(later.forward(QString()));
    QVERIFY(raises.wait(5000));
    QSignalSpy menus(&first, &SingleInstance::menuRequested);
    QVERIFY(later.forward(SingleInstance::kMenuRequest));
    QVERIFY(menus.wait(5000));
    // Counted last, so that a raise or menu request also showing up as a link, or a menu request
    // as a raise, would be caught.
    QCOMPARE(urls.size(), 1);
    QCOMPARE(raises.size(), 1);
  }

  void onlyOneCappedMurmurineLinkPerConnectionPasses_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("passed");
    // The filler alone is kMaxMessageBytes long, so the 22 bytes before it put the line over the
    // cap.
    const QByteArray longLink = "murmurine://auth?code=" + QByteArray(SingleInstance::kMaxMessageBytes, 'a') + "\n";
    QTest::newRow("one link") << QByteArray("murmurine://auth?code=1\n") << "murmurine://auth?code=1";
    QTest::newRow("second line dropped") << QByteArray("murmurine://a?x=1\nmurmurine://b?x=2\n") << "murmurine://a?x=1";
    QTest::newRow("another scheme") << QByteArray("https://example.com/\n") << QString();
    QTest::newRow("a file") << QByteArray("file:///etc/passwd\n") << QString();
    QTest::newRow("over the cap") << longLink << QString();
    // The connection closes without a newline, and the unfinished line must not pass, though its
    // link is otherwise valid.
    QTest::newRow("no line end") << QByteArray("murmurine://auth?code=1") << QString();
  }
  void onlyOneCappedMurmurineLinkPerConnectionPasses() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, passed);
    QTemporaryDir folder;
    SingleInstance first(folder.path());
    QVERIFY(first.claim());
    QSignalSpy urls(&first, &SingleInstance::urlReceived);
    sendRaw(folder.path(), bytes);
    if (passed.isEmpty()) {
      // A signal that must not come cannot be waited for, so the event loop runs for a fixed 300
      // ms before the count.
      QTest::qWait(300);
      QCOMPARE(urls.size(), 0);
    } else {
      QVERIFY(urls.wait(5000));
      // Gives a wrongly accepted second line time to arrive; without this pause the count could be
      // taken too early.
      QTest::qWait(100);
      QCOMPARE(urls.size(), 1);
      QCOMPARE(urls[0][0].toUrl(), QUrl(passed));
    }
  }

  void aSocketLeftByACrashedRunIsReplaced() {
    QTemporaryDir folder;
    // An ordinary empty file at the socket's path is enough to occupy the name; claim() has to
    // succeed in spite of it.
    QFile stale(folder.filePath(QStringLiteral("murmurine.sock")));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstance first(folder.path());
    QVERIFY(first.claim());
    QSignalSpy raises(&first, &SingleInstance::activationRequested);
    // The sender is a temporary, gone at the end of this statement, so the request must reach the
    // first instance without it.
    QVERIFY(SingleInstance(folder.path()).forward(QString()));
    QVERIFY(raises.wait(5000));
  }

  void nothingAnswersWithoutARunningProgram() {
    QTemporaryDir folder;
    // Nobody has claimed this folder, so forward() must report failure.
    QVERIFY(!SingleInstance(folder.path()).forward(QStringLiteral("murmurine://auth"), 300));
  }
};

// Makes a QCoreApplication, whose event loop the spies' waits need, without requiring a display.
QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
