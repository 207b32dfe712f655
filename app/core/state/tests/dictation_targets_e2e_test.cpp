// Dictations on the test session's desktop landing where users dictate: the
// terminals as installed (no X resources of the test's own) and a Qt window
// under keyboard layouts switched while the program runs. The real engine
// records the virtual microphone; the keys go in through XTest.

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include "desktop_app_state.h"
#include "other_application.h"
#include "support/speech_file.h"
#include "x11_test_display.h"

using murmurine::core::AppState;
using murmurine::core::DictationState;
using murmurine::core::testing::DesktopAppState;
using murmurine::core::testing::sharedServer;
using murmurine::testing::Application;
using murmurine::testing::SpeechFile;
using murmurine::testing::X11TestDisplay;

class DictationTargetsE2eTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs the X11 display of the test session");
    if (qEnvironmentVariableIsEmpty("MURMURINE_TEST_VIRTUAL_MIC")) QSKIP("needs the test session's microphone");
    QVERIFY(display_.hasWindowManager());
    QVERIFY(speech_.made());
  }

  void init() {
    desktop_ = std::make_unique<DesktopAppState>();
    state_ = desktop_->state.get();
    QTRY_VERIFY_WITH_TIMEOUT(state_->isAuthenticated(), 5000);
  }
  void cleanup() {
    desktop_.reset();
    QVERIFY(X11TestDisplay::setKeyboardLayouts(QStringLiteral("us")));
  }

  void landsInStockTerminals_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("windowClass");
    QTest::newRow("xterm") << "xterm" << QStringList{"-e"} << "XTerm";
    QTest::newRow("uxterm") << "uxterm" << QStringList{"-e"} << "UXTerm";
    QTest::newRow("urxvt") << "urxvt" << QStringList{"-e"} << "URxvt";
    // A VTE terminal, as gnome-terminal and xfce4-terminal are.
    QTest::newRow("lxterminal") << "lxterminal" << QStringList{"--no-remote", "-e"} << "Lxterminal";
  }
  void landsInStockTerminals() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, windowClass);
    const QString text = QString::fromUtf8("Dictated into a terminal, größer als ein Feld.");
    answerWith(text);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("received"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // The shell takes the pasted bytes as they come (a raw terminal), so the
    // test waits for the text itself rather than for a guessed moment.
    const QString readPaste = QStringLiteral("stty raw -echo; head -c %1 > '%2'").arg(text.toUtf8().size()).arg(file);
    Application terminal(program, arguments + QStringList{QStringLiteral("sh"), QStringLiteral("-c"), readPaste},
                         environment);
    const auto frontApplicationId = [this] {
      const auto front = desktop_->workspace.frontmostApplication();
      return front ? front->applicationId.value_or(QString()) : QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(frontApplicationId(), windowClass, 20000);

    dictate();
    QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(file).size(), qint64(text.toUtf8().size()), 30000);
    QFile received(file);
    QVERIFY(received.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(received.readAll()), text);
    QTRY_COMPARE_WITH_TIMEOUT(state_->transcriptionHistory().count(), 1, 5000);
    QCOMPARE(state_->transcriptionHistory().items()[0].targetAppBundleID, std::optional(windowClass));
  }

  // One program through every layout in turn, each switched to while it
  // runs, as a user with several keyboards would.
  void landsInAQtWindowUnderEveryLayout() {
    struct Layout {
      QString layouts;
      QString variants;
    };
    const QList<Layout> layouts{{"us", ""}, {"de", ""}, {"fr", ""}, {"us", "dvorak"}, {"ru,us", ","}, {"us", ""}};
    for (const Layout& layout : layouts) {
      const QString name = layout.layouts + QLatin1Char('(') + layout.variants + QLatin1Char(')');
      QVERIFY2(X11TestDisplay::setKeyboardLayouts(layout.layouts, layout.variants), qPrintable(name));
      const QString text = QStringLiteral("Typed under %1.").arg(name);
      answerWith(text);
      Application target(MURMURINE_TEST_TARGET, {QStringLiteral("paste")}, Application::targetEnvironment(false));
      QVERIFY2(target.waitUntilReady(), qPrintable(name));
      dictate();
      QTRY_VERIFY2_WITH_TIMEOUT(target.lastText() == text, qPrintable(name + QStringLiteral(": ") + target.lastText()),
                                30000);
    }
  }

 private:
  void answerWith(const QString& text) {
    sharedServer().answer("POST /v1/dictation",
                          {200, QStringLiteral(R"({"text":"%1"})").arg(text).toUtf8().toStdString()});
  }
  // Holds the Fn-role key over about a second of room noise, the phrase and a
  // pause, as a person speaks, and waits for the engine to be done with it.
  void dictate() {
    QVERIFY(display_.pressKey(DesktopAppState::kFnRoleKeysym));
    QTRY_COMPARE_WITH_TIMEOUT(state_->dictationState(), DictationState::Listening, 5000);
    QTest::qWait(1000);
    QVERIFY(murmurine::testing::play_into_virtual_microphone(speech_.path()));
    QTest::qWait(600);
    QVERIFY(display_.releaseKey(DesktopAppState::kFnRoleKeysym));
    QTRY_COMPARE_WITH_TIMEOUT(state_->dictationState(), DictationState::Idle, 30000);
  }

  X11TestDisplay display_;
  SpeechFile speech_{"Please write this sentence down for me."};
  std::unique_ptr<DesktopAppState> desktop_;
  AppState* state_ = nullptr;
};

QTEST_MAIN(DictationTargetsE2eTest)
#include "dictation_targets_e2e_test.moc"
