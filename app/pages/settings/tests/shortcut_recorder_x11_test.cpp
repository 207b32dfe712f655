// Recording a shortcut from real key events: XTest presses the keys on the
// test display while a window of the application has the focus.
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "app_state_rig.h"
#include "pages/settings/shortcut_recorder.h"
#include "platform/key_codes.h"
#include "x11_test_display.h"

using murmurine::core::AppState;
using murmurine::core::testing::AppStateRig;
using murmurine::pages::ShortcutRecorder;
using murmurine::testing::X11TestDisplay;
namespace modifier = murmurine::platform::modifier;

namespace {

constexpr unsigned long kControlL = 0xffe3;
constexpr unsigned long kControlR = 0xffe4;
constexpr unsigned long kAltL = 0xffe9;
constexpr unsigned long kEscape = 0xff1b;
constexpr unsigned long kLetterK = 0x6b;

}  // namespace

class ShortcutRecorderX11Test : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(display_.isOpen());
    rig_ = std::make_unique<AppStateRig>();
    state_ = &rig_->start();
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
    rig_.reset();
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
  std::unique_ptr<AppStateRig> rig_;
  AppState* state_ = nullptr;
  std::unique_ptr<ShortcutRecorder> recorder_;
  std::unique_ptr<QWindow> window_;
};

QTEST_MAIN(ShortcutRecorderX11Test)
#include "shortcut_recorder_x11_test.moc"
