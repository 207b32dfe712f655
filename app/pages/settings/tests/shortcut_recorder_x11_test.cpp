// Recording a shortcut from real key events: XTest presses the keys on the
// test display while a window of the application has the focus, and the
// desktop's keys then start a recording with the new shortcut.
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include "desktop_app_state.h"
#include "pages/settings/shortcut_recorder.h"
#include "platform/key_codes.h"
#include "x11_test_display.h"

using murmurine::core::AppState;
using murmurine::core::DictationState;
using murmurine::core::testing::AppStateRig;
using murmurine::core::testing::DesktopAppState;
using murmurine::pages::ShortcutRecorder;
using murmurine::testing::X11TestDisplay;
namespace modifier = murmurine::platform::modifier;

namespace {

constexpr unsigned long kControlL = 0xffe3;
constexpr unsigned long kControlR = DesktopAppState::kFnRoleKeysym;
constexpr unsigned long kAltL = 0xffe9;
constexpr unsigned long kEscape = 0xff1b;
constexpr unsigned long kLetterK = 0x6b;

}  // namespace

class ShortcutRecorderX11Test : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(display_.isOpen());
    desktop_ = std::make_unique<DesktopAppState>();
    state_ = desktop_->state.get();
    rig_ = &desktop_->rig;
    QTRY_VERIFY_WITH_TIMEOUT(state_->isAuthenticated(), 5000);
    recorder_ = std::make_unique<ShortcutRecorder>();
    recorder_->setAppState(state_);
    window_ = std::make_unique<QWindow>();
    window_->setGeometry(40, 40, 200, 120);
    window_->show();
    window_->requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), window_.get());
  }
  void cleanup() {
    window_.reset();
    recorder_.reset();
    desktop_.reset();
  }

  void controlAltKIsStoredAsItsPlaceAndFlags() {
    recorder_->toggleRecording(QStringLiteral("pushToTalk"));
    QVERIFY(display_.pressKey(kControlL));
    QVERIFY(display_.pressKey(kAltL));
    QTRY_COMPARE(recorder_->liveShortcut(), QStringLiteral("\u2303\u2325"));
    QVERIFY(display_.pressKey(kLetterK));
    QTRY_COMPARE(recorder_->liveShortcut(), QStringLiteral("\u2303\u2325K"));
    QVERIFY(display_.releaseKey(kLetterK));
    QVERIFY(display_.releaseKey(kAltL));
    QVERIFY(display_.releaseKey(kControlL));
    QTRY_COMPARE(recorder_->target(), QString());

    QCOMPARE(state_->settings().shortcutPushToTalk, QStringLiteral("\u2303\u2325K"));
    QCOMPARE(rig_->userDefaults.value("mu.shortcut.ptt.keyCode").toInt(), 40);
    QCOMPARE(rig_->userDefaults.value("mu.shortcut.ptt.flags").toULongLong() & modifier::kDeviceIndependentMask,
             modifier::kControl | modifier::kOption);
    QVERIFY(state_->hotkeyManager().isRunning());
  }

  // The recorded toggle works at once, from another application's window.
  void theNewToggleStartsARecordingElsewhere() {
    recorder_->toggleRecording(QStringLiteral("toggle"));
    QVERIFY(display_.pressKey(kControlL));
    QVERIFY(display_.pressKey(kAltL));
    QVERIFY(display_.pressKey(kLetterK));
    QTRY_COMPARE(recorder_->liveShortcut(), QStringLiteral("\u2303\u2325K"));
    QVERIFY(display_.releaseKey(kLetterK));
    QVERIFY(display_.releaseKey(kAltL));
    QVERIFY(display_.releaseKey(kControlL));
    QTRY_COMPARE(recorder_->target(), QString());
    QCOMPARE(rig_->userDefaults.value("mu.shortcut.toggle.keyCode").toInt(), 40);

    const auto other = display_.createFocusWindow(QRect(300, 300, 200, 100), Qt::darkGreen, "Other application");
    QTRY_COMPARE(display_.activeWindow(), other);
    // The custom keys act only while another application is in front.
    QTRY_VERIFY(QGuiApplication::applicationState() != Qt::ApplicationActive);
    QVERIFY(display_.pressKey(kControlL));
    QVERIFY(display_.pressKey(kAltL));
    QVERIFY(display_.tapKey(kLetterK));
    QVERIFY(display_.releaseKey(kAltL));
    QVERIFY(display_.releaseKey(kControlL));
    QTRY_VERIFY_WITH_TIMEOUT(state_->isRecording(), 5000);
    state_->cancelRecording();
    QTRY_VERIFY(!state_->isRecording());
    display_.destroyWindow(other);
  }

  void theFnRoleKeyAndEscape() {
    recorder_->toggleRecording(QStringLiteral("toggle"));
    QVERIFY(display_.pressKey(kControlR));
    QTRY_COMPARE(recorder_->liveShortcut(), QStringLiteral("fn fn"));
    QVERIFY(display_.releaseKey(kControlR));
    QTRY_COMPARE(recorder_->target(), QString());
    QCOMPARE(state_->settings().shortcutToggle, QStringLiteral("fn fn"));

    recorder_->toggleRecording(QStringLiteral("toggle"));
    QVERIFY(display_.tapKey(kEscape));
    QTRY_COMPARE(recorder_->target(), QString());
    QVERIFY(state_->hotkeyManager().isRunning());
  }

 private:
  X11TestDisplay display_;
  std::unique_ptr<DesktopAppState> desktop_;
  AppState* state_ = nullptr;
  AppStateRig* rig_ = nullptr;
  std::unique_ptr<ShortcutRecorder> recorder_;
  std::unique_ptr<QWindow> window_;
};

QTEST_MAIN(ShortcutRecorderX11Test)
#include "shortcut_recorder_x11_test.moc"
