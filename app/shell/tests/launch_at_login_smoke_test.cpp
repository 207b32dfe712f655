// Launch at login on the test display, driven like a user over the program's
// accessibility tree: the Settings switch writes and removes the autostart
// entry, and the entry's command line, run as a desktop session's autostart
// runs it, brings the program up again.

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <utility>

#include "accessible_program.h"
#include "app_state_rig.h"
#include "program_under_test.h"
#include "x11_test_display.h"

using namespace murmurine;
using core::AppState;
using murmurine::testing::AccessibleProgram;
using murmurine::testing::clearSignedInSession;
using murmurine::testing::ProgramUnderTest;
using murmurine::testing::storeSignedInSession;
using murmurine::testing::X11TestDisplay;

namespace {

constexpr int kStartTimeoutMs = 20000;
const QString kSwitch = QStringLiteral("Launch at login");

// A desktop entry's string value with its escapes (\s \n \t \r \\) undone.
QString unescaped(QStringView value) {
  QString text;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] != u'\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const QChar next = value[++i];
    text += next == u's' ? u' ' : next == u'n' ? u'\n' : next == u't' ? u'\t' : next == u'r' ? u'\r' : next;
  }
  return text;
}

// The command line of the entry's Exec key, as a desktop session's autostart
// runs it (no shell): arguments split at spaces outside double quotes, a
// backslash inside quotes keeping the character after it, "%%" a percent sign.
QStringList execArguments(const QString& entryFile) {
  QFile file(entryFile);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  const auto exec =
      std::find_if(lines.begin(), lines.end(), [](const QString& line) { return line.startsWith("Exec="); });
  if (exec == lines.end()) return {};
  const QString command = unescaped(QStringView(*exec).mid(5));

  QStringList arguments;
  QString argument;
  bool inArgument = false;
  bool quoted = false;
  for (qsizetype i = 0; i < command.size(); ++i) {
    const QChar c = command[i];
    if (quoted) {
      if (c == u'\\' && i + 1 < command.size()) {
        argument += command[++i];
      } else if (c == u'"') {
        quoted = false;
      } else {
        argument += c;
      }
    } else if (c == u' ') {
      if (inArgument) arguments.append(std::exchange(argument, {}));
      inArgument = false;
    } else {
      inArgument = true;
      if (c == u'"') {
        quoted = true;
      } else {
        argument += c;
      }
    }
  }
  if (inArgument) arguments.append(argument);
  for (QString& each : arguments) each.replace(QStringLiteral("%%"), QStringLiteral("%"));
  return arguments;
}

}  // namespace

class LaunchAtLoginSmokeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (!display_.isOpen() || !display_.hasWindowManager()) QSKIP("needs the test session's display");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) QSKIP("needs the test session's keyring");
    QVERIFY(AccessibleProgram::connectToAccessibilityBus());
    core::testing::sharedServer();
  }
  void init() { storeSignedInSession(QStringLiteral("autostart@example.com")); }
  void cleanup() { clearSignedInSession(); }

  void theSwitchWritesAndRemovesTheEntryAndTheEntryStartsTheProgram() {
    ProgramUnderTest program;
    {
      QSettings userDefaults(program.configFolder() + QStringLiteral("/Murmurine/Murmurine.conf"),
                             QSettings::IniFormat);
      userDefaults.setValue(AppState::kOnboardingCompletedKey.toString(), true);
    }
    program.exposeAccessibility();
    program.start();
    const QString entry = program.configFolder() + QStringLiteral("/autostart/murmurine.desktop");
    {
      AccessibleProgram user(program.running().processId());
      QTRY_VERIFY_WITH_TIMEOUT(user.doAction(QStringLiteral("Settings"), QStringLiteral("Press")), kStartTimeoutMs);
      QTRY_COMPARE_WITH_TIMEOUT(user.isChecked(kSwitch), std::optional(false), 10000);
      QVERIFY(!QFile::exists(entry));

      QVERIFY(user.doAction(kSwitch, QStringLiteral("Toggle")));
      QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(entry), 10000);
      QTRY_COMPARE_WITH_TIMEOUT(user.isChecked(kSwitch), std::optional(true), 10000);
      const QStringList command = execArguments(entry);
      QCOMPARE(command.size(), 1);
      QCOMPARE(QFileInfo(command.first()).canonicalFilePath(),
               QFileInfo(QStringLiteral(MURMURINE_PROGRAM)).canonicalFilePath());

      QVERIFY(user.doAction(kSwitch, QStringLiteral("Toggle")));
      QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(entry), 10000);
      QTRY_COMPARE_WITH_TIMEOUT(user.isChecked(kSwitch), std::optional(false), 10000);

      QVERIFY(user.doAction(kSwitch, QStringLiteral("Toggle")));
      QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(entry), 10000);
    }

    // Quitting leaves the entry for the next login.
    program.stop();
    QCOMPARE(program.running().exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(display_.clientWindowsNamed(QStringLiteral("Murmurine")).isEmpty(), 10000);
    QVERIFY(QFile::exists(entry));

    // The next login: the session runs the entry's command line.
    const QStringList command = execArguments(entry);
    QVERIFY(!command.isEmpty());
    program.start(command.mid(1), command.first());
    QTRY_VERIFY_WITH_TIMEOUT(viewableWindowNamed(QStringLiteral("Murmurine")), kStartTimeoutMs);
    QCOMPARE(program.running().state(), QProcess::Running);
    // It is this launch that runs, and it shows the setting as it was left.
    AccessibleProgram user(program.running().processId());
    QTRY_VERIFY_WITH_TIMEOUT(user.doAction(QStringLiteral("Settings"), QStringLiteral("Press")), kStartTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(user.isChecked(kSwitch), std::optional(true), 10000);
  }

 private:
  bool viewableWindowNamed(const QString& title) {
    const auto found = display_.clientWindowsNamed(title);
    return std::any_of(found.begin(), found.end(), [this](auto window) { return display_.isViewable(window); });
  }

  X11TestDisplay display_;
};

QTEST_MAIN(LaunchAtLoginSmokeTest)
#include "launch_at_login_smoke_test.moc"
