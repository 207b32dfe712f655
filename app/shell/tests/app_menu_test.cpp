// The menu commands of the tray icon's menu: "Check for Updates…" only while
// the updater can check, the quick recording's title and shortcut, and quit.

#include "app_menu.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include "app_state_rig.h"
#include "update_rig.h"

using namespace murmurine;
using core::UpdateManager;
using core::testing::AppStateRig;
using core::testing::UpdateRig;
using shell::AppMenu;

namespace {

// Null when no action has that object name, so the tests check the result before using it.
QAction* action(AppMenu& menu, const char* objectName) {
  return menu.findChild<QAction*>(QString::fromLatin1(objectName));
}

}  // namespace

class AppMenuTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row says whether the updater is started, whether its settings hold a public key, and
  // whether the action must then be enabled. Starting without a key must leave it disabled.
  void checkForUpdatesFollowsTheUpdater_data() {
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("not started yet") << false << true << false;
    QTest::newRow("started") << true << true << true;
    QTest::newRow("start refused") << true << false << false;
  }
  void checkForUpdatesFollowsTheUpdater() {
    QFETCH(bool, started);
    QFETCH(bool, withKey);
    QFETCH(bool, enabled);
    AppStateRig rig;
    UpdateRig updates;
    UpdateManager::Settings settings = updates.settings();
    if (!withKey) settings.publicKey.clear();
    UpdateManager manager(settings);
    AppMenu menu(rig.start(), manager);
    QAction* check = action(menu, "checkForUpdates");
    QVERIFY(check);
    QCOMPARE(check->text(), QStringLiteral("Check for Updates…"));
    // Checked in each row before the start, so an enabled action later on can only come from
    // startUpdater().
    QVERIFY(!check->isEnabled());

    // Set up before the start, so that the check which the start itself runs is counted.
    QSignalSpy checks(&manager, &UpdateManager::checkFinished);
    if (started) manager.startUpdater();
    // Compared at once, without waiting: the action must have its new state by the time
    // startUpdater() returns.
    QCOMPARE(check->isEnabled(), enabled);
    if (enabled) {
      QTRY_COMPARE_WITH_TIMEOUT(checks.size(), 1, 5000);  // the start's own check
      QVERIFY(manager.showUpdateAlert());
      // The first alert is dismissed and the action awaited before it is triggered, as triggering
      // a disabled action does nothing. The count going from 1 to 2 then shows that the menu
      // command ran a check of its own.
      manager.dismissUpdate();
      QTRY_VERIFY(check->isEnabled());
      check->trigger();
      QTRY_COMPARE_WITH_TIMEOUT(checks.size(), 2, 5000);
      QVERIFY(manager.showUpdateAlert());
    }
  }

  void quickRecordingAndQuit() {
    AppStateRig rig;
    UpdateRig updates;
    UpdateManager manager(updates.settings());
    AppMenu menu(rig.start(), manager);
    QAction* recording = action(menu, "quickRecording");
    QVERIFY(recording);
    QCOMPARE(recording->text(), QStringLiteral("Start Quick Recording"));
    QCOMPARE(recording->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+D")));

    QSignalSpy quits(&menu, &AppMenu::quitRequested);
    // Quit is taken by position, not by name, so it must stay the last action of the menu.
    menu.actions().last()->trigger();
    QCOMPARE(quits.size(), 1);
  }
};

QTEST_MAIN(AppMenuTest)
#include "app_menu_test.moc"
