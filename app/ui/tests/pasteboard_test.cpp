#include "ui/pasteboard/pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using murmurine::ui::copyToPasteboard;

namespace {

// Asks another X client (xclip) for the CLIPBOARD; the event loop keeps
// running meanwhile, since this process serves the selection.
QByteArray readClipboardWithXclip(const QStringList& arguments) {
  QProcess xclip;
  QSignalSpy finished(&xclip, &QProcess::finished);
  xclip.start(QStringLiteral("xclip"),
              QStringList{QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")} + arguments);
  if (!finished.wait(20000)) return "xclip did not finish";
  return xclip.readAllStandardOutput();
}

}  // namespace

// The real clipboard of the test display, owned by this process.
class PasteboardTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs the X11 display of the test session");
  }

  void init() {
    // Earlier contents of several types.
    auto* rich = new QMimeData;
    rich->setHtml(QStringLiteral("<b>old</b>"));
    rich->setText(QStringLiteral("old"));
    rich->setData(QStringLiteral("application/x-murmurine-test"), "old");
    QGuiApplication::clipboard()->setMimeData(rich, QClipboard::Clipboard);
  }

  void replacesTheContentsWithPlainText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("words") << QStringLiteral("Dictated text, with punctuation.");
    QTest::newRow("unicode") << QStringLiteral("Grüße — ⌘ 日本語");
    QTest::newRow("empty") << QString();
  }
  void replacesTheContentsWithPlainText() {
    QFETCH(QString, text);
    copyToPasteboard(text);

    const QMimeData* contents = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    QCOMPARE(contents->formats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(contents->text(), text);

    // What other applications see: text targets only, and the text itself.
    const QList<QByteArray> targets =
        readClipboardWithXclip({QStringLiteral("-t"), QStringLiteral("TARGETS")}).split('\n');
    QVERIFY2(targets.contains("UTF8_STRING"), targets.join(' '));
    for (const QByteArray& target : targets) {
      QVERIFY2(!target.contains("html") && !target.contains("murmurine"), target);
    }
    QCOMPARE(QString::fromUtf8(readClipboardWithXclip({QStringLiteral("-t"), QStringLiteral("UTF8_STRING")})), text);
  }
};

QTEST_MAIN(PasteboardTest)
#include "pasteboard_test.moc"
