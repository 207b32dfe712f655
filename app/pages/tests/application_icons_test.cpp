#include "pages/icons/application_icons.h"

#include <QTest>

using murmurine::pages::ApplicationIcons;
using murmurine::pages::IconCandidate;

namespace {

// An icon told apart by its one pixel's colour.
QImage iconOf(QRgb colour) {
  QImage image(1, 1, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

// Every colour is opaque, so none equals 0, which the table uses for "no icon".
constexpr QRgb kEditor = 0xff0000ff;
constexpr QRgb kTerminal = 0xff00ff00;
constexpr QRgb kInstalledEditor = 0xffff0000;
constexpr QRgb kMail = 0xffffff00;

// The sources are plain functions, so their counts are global and carry over from test to test
// until reset.
int runningAsked = 0;
int installedAsked = 0;

QList<IconCandidate> running() {
  ++runningAsked;
  return {{"org.example.Editor", "Text Editor — notes.txt", iconOf(kEditor)}, {"xterm", "XTerm", iconOf(kTerminal)}};
}

QList<IconCandidate> installed() {
  ++installedAsked;
  // The editor is listed here too, with other capitals and another colour, so the colour found
  // reveals which list won.
  return {{"org.example.editor", "Text Editor", iconOf(kInstalledEditor)}, {"org.example.Mail", "Mail", iconOf(kMail)}};
}

QList<IconCandidate> none() { return {}; }

}  // namespace

class ApplicationIconsTest : public QObject {
  Q_OBJECT

 private slots:
  void findsTheIcon_data() {
    QTest::addColumn<QString>("applicationId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRgb>("icon");  // 0: none
    QTest::newRow("running window by identifier") << "ORG.EXAMPLE.EDITOR"
                                                  << "" << kEditor;
    QTest::newRow("installed application by identifier") << "org.example.Mail"
                                                         << "Post" << kMail;
    QTest::newRow("running window by whole name") << ""
                                                  << "xterm" << kTerminal;
    // Trimmed and compared without case, this is contained in the window title "Text Editor —
    // notes.txt".
    QTest::newRow("running window by part of its name") << "unknown.App"
                                                        << "  text editor\t" << kEditor;
    QTest::newRow("installed applications are not matched by name") << ""
                                                                    << "Mail" << QRgb(0);
    // Once trimmed, this text is empty and would be part of any title, so it has to be ruled out
    // beforehand.
    QTest::newRow("a blank name matches nothing") << ""
                                                  << " \t " << QRgb(0);
    QTest::newRow("nothing known") << "org.example.Nothing"
                                   << "Nothing" << QRgb(0);
  }
  void findsTheIcon() {
    QFETCH(QString, applicationId);
    QFETCH(QString, name);
    QFETCH(QRgb, icon);
    ApplicationIcons icons(running, installed);
    const std::optional<QImage> found = icons.iconFor(applicationId, name);
    QCOMPARE(found.has_value(), icon != 0);
    if (found) QCOMPARE(found->pixel(0, 0), icon);
  }

  // Each answer is looked up once, the installed applications read once.
  void answersAreCached() {
    // Clears what the rows of findsTheIcon() have counted.
    runningAsked = installedAsked = 0;
    ApplicationIcons icons(running, installed);
    QCOMPARE(icons.iconFor("org.example.Mail", "Mail")->pixel(0, 0), kMail);
    QVERIFY(!icons.iconFor("org.example.Nothing", "Nothing"));
    QCOMPARE(icons.iconFor("org.example.Mail", "Mail")->pixel(0, 0), kMail);
    QVERIFY(!icons.iconFor("org.example.Nothing", "Nothing"));
    // Four questions, two of them different: the running windows are read once for each, and the
    // miss is remembered like the hit.
    QCOMPARE(runningAsked, 2);
    QCOMPARE(installedAsked, 1);
  }

  void noSourcesNoIcon() {
    ApplicationIcons icons(none, none);
    QVERIFY(!icons.iconFor("xterm", "XTerm"));
  }
};

QTEST_MAIN(ApplicationIconsTest)
#include "application_icons_test.moc"
