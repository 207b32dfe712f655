// AppState's navigation, local history, onboarding flag and settings, over
// the real engine.

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "app_state_rig.h"

using murmurine::core::AppState;
using murmurine::core::CustomShortcutKey;
using murmurine::core::SidebarItem;
using murmurine::core::TranscriptionHistoryEntry;
using murmurine::core::testing::AppStateRig;

// Lets QtTest carry the optional key as a column type in addColumn and QFETCH.
Q_DECLARE_METATYPE(std::optional<CustomShortcutKey>)

class AppStateSettingsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the steps, the pages the history must then hold and the position in it. The
  // history begins with the dashboard at index 0 before any step is taken.
  void navigation_data() {
    QTest::addColumn<QString>("steps");  // an item's raw value navigates, "<" goes back, ">" forward
    QTest::addColumn<QString>("history");
    QTest::addColumn<int>("index");
    QTest::newRow("the shown page again") << "dashboard"
                                          << "dashboard" << 0;
    // After two visits the list is dashboard, stats, history at index 2. Going back gives index 1,
    // and the new page replaces history, ending at index 2 again.
    QTest::newRow("back then elsewhere drops the forward part") << "stats history < dictionary"
                                                                << "dashboard stats dictionary" << 2;
    // Two steps back reach index 0; the third must change nothing, and the pages ahead stay in the
    // list.
    QTest::newRow("back past the start") << "stats history < < <"
                                         << "dashboard stats history" << 0;
    // Going back shows stats at index 1. Navigating to stats again is no new visit, so history
    // remains reachable ahead of it.
    QTest::newRow("back then the shown page keeps forward") << "stats history < stats"
                                                            << "dashboard stats history" << 1;
    QTest::newRow("forward") << "stats history < < > >"
                             << "dashboard stats history" << 2;
  }
  void navigation() {
    QFETCH(QString, steps);
    QFETCH(QString, history);
    QFETCH(int, index);
    AppStateRig rig;
    AppState& state = rig.start();
    for (const QString& step : steps.split(' ')) {
      if (step == "<") {
        state.goBack();
      } else if (step == ">") {
        state.goForward();
      } else {
        // The optional is dereferenced unchecked, so a row may only use raw values that name a
        // sidebar item.
        state.navigate(*murmurine::core::sidebarItemFromRawValue(step));
      }
    }
    QStringList visited;
    for (SidebarItem item : state.navigationHistory()) visited << murmurine::core::rawValue(item);
    QCOMPARE(visited.join(' '), history);
    QCOMPARE(state.historyIndex(), index);
    QCOMPARE(state.selectedNavItem(), state.navigationHistory()[index]);
    QCOMPARE(state.canGoForward(), index < state.navigationHistoryLength() - 1);
  }

  void theLocalHistoryIsReadAtStartAndWrittenWhenCleared() {
    AppStateRig rig;
    const QString path = rig.data.product().string().c_str() + QStringLiteral("/history.json");
    // One entry leaves the last two fields empty and the other fills them, so both forms pass
    // through encoding and decoding.
    const QList<TranscriptionHistoryEntry> stored{
        {QUuid::createUuid(), "second", QDateTime::currentDateTimeUtc(), "Editor", std::nullopt, std::nullopt},
        {QUuid::createUuid(), "first", QDateTime::currentDateTimeUtc(), "Terminal", "org.example.Term", 1.5}};
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file has to be complete before the start, since that is when the state reads it.
    file.write(murmurine::core::encodeTranscriptionHistory(stored));
    file.close();

    AppState& state = rig.start();
    QCOMPARE(state.transcriptionHistory().items(), stored);
    state.clearHistory();
    // Saving happens on the writer thread, so without this wait the read below could still find
    // the two old entries.
    state.historyStore().flush();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[]"));
  }

  void theOnboardingFlagIsStoredAtEveryAssignment() {
    AppStateRig rig;
    AppState& state = rig.start();
    QVERIFY(!state.onboardingCompleted());
    // An unset flag reads as false, but that must not write the key. The assignment of false below
    // then shows that a value equal to the current one is stored too.
    QVERIFY(!rig.userDefaults.contains(AppState::kOnboardingCompletedKey.toString()));
    state.setOnboardingCompleted(false);
    QCOMPARE(rig.userDefaults.value(AppState::kOnboardingCompletedKey.toString()), QVariant(false));
    state.setOnboardingCompleted(true);
    rig.restart();
    QVERIFY(rig.state().onboardingCompleted());
  }

  // Each row is a stored key code and flags, the toggle key the hotkey manager should get from
  // them, and whether the stored toggle key code survives the start. An invalid QVariant means
  // that the entry is not stored at all.
  void storedShortcutKeysAtStart_data() {
    QTest::addColumn<QVariant>("keyCode");
    QTest::addColumn<QVariant>("flags");
    QTest::addColumn<std::optional<CustomShortcutKey>>("handedOver");
    QTest::addColumn<bool>("keptStored");
    using Key = CustomShortcutKey;
    QTest::newRow("control space belongs to the assistant")
        << QVariant(49) << QVariant(0x40000ull) << std::optional<Key>() << false;
    // 0x40100 is 0x40000 with one more bit, which is masked off before the comparison, so this is
    // control space as well.
    QTest::newRow("control space with a device bit")
        << QVariant(49) << QVariant(0x40100ull) << std::optional<Key>() << false;
    // 0x140000 is 0x40000 | 0x100000. The second modifier makes it a different shortcut, so it is
    // handed over and stays stored.
    QTest::newRow("control command space")
        << QVariant(49) << QVariant(0x140000ull) << std::optional(Key{49, 0x140000}) << true;
    QTest::newRow("Fn means none") << QVariant(63) << QVariant(0ull) << std::optional<Key>() << true;
    // Masking clears the low byte: 0x1000ff becomes 0x100000.
    QTest::newRow("flags masked") << QVariant(2) << QVariant(0x1000ffull) << std::optional(Key{2, 0x100000}) << true;
    QTest::newRow("only a key code") << QVariant(2) << QVariant() << std::optional<Key>() << true;
    QTest::newRow("not a number") << QVariant("F5") << QVariant(0ull) << std::optional<Key>() << true;
    // 70000 is above 65535 and must be refused; cut down to 16 bits it would turn into key code
    // 4464.
    QTest::newRow("beyond 16 bits") << QVariant(70000) << QVariant(0ull) << std::optional<Key>() << true;
  }
  void storedShortcutKeysAtStart() {
    QFETCH(QVariant, keyCode);
    QFETCH(QVariant, flags);
    QFETCH(std::optional<CustomShortcutKey>, handedOver);
    QFETCH(bool, keptStored);
    AppStateRig rig;
    // Both roles get the same stored values, so the checks below can show where their treatment
    // differs.
    for (const char* kind : {"toggle", "ptt"}) {
      if (keyCode.isValid()) rig.userDefaults.setValue(QStringLiteral("mu.shortcut.%1.keyCode").arg(kind), keyCode);
      if (flags.isValid()) rig.userDefaults.setValue(QStringLiteral("mu.shortcut.%1.flags").arg(kind), flags);
    }
    AppState& state = rig.start();
    QCOMPARE(state.hotkeyManager().toggleKey(), handedOver);
    // A combination the assistant owns is removed from the user defaults, while a value that
    // merely cannot be used is left there.
    QCOMPARE(rig.userDefaults.contains("mu.shortcut.toggle.keyCode"), keyCode.isValid() && keptStored);
    QCOMPARE(state.settings().shortcutToggle, QStringLiteral("fn fn"));
    // The push-to-talk key is taken as stored, whatever it is.
    if (handedOver) QCOMPARE(state.hotkeyManager().pushToTalkKey(), handedOver);
    // Unlike the toggle key, the push-to-talk key code is not removed, even for control space.
    QVERIFY(rig.userDefaults.contains("mu.shortcut.ptt.keyCode") == keyCode.isValid());
  }

  // The page names the push-to-talk key in force after a restart; the
  // default and a recording of the Fn role's key come back as "Hold Fn".
  void aRecordedPushToTalkKeyKeepsItsTextAcrossARestart() {
    AppStateRig rig;
    AppState& state = rig.start();
    // The text passed here is what the settings must show after the restart, while the key code
    // and flags are what the hotkey manager must get.
    state.saveShortcutKey(QStringLiteral("push_to_talk"), 40, 0x40000, QStringLiteral("\u2303K"));
    rig.restart();
    QCOMPARE(rig.state().settings().shortcutPushToTalk, QStringLiteral("\u2303K"));
    QCOMPARE(rig.state().hotkeyManager().pushToTalkKey(), std::optional(CustomShortcutKey{40, 0x40000}));
    QCOMPARE(rig.state().shortcutDisplayText(rig.state().settings().shortcutPushToTalk), QStringLiteral("Ctrl+K"));

    // The text is empty here, so the "Hold Fn" expected after the restart can only come from the
    // key code.
    rig.state().saveShortcutKey(QStringLiteral("push_to_talk"), murmurine::core::GlobalHotkeyManager::kFnKeyCode, 0,
                                {});
    rig.restart();
    QCOMPARE(rig.state().settings().shortcutPushToTalk, QStringLiteral("Hold Fn"));
  }

  // A first run's settings name a style the sounds do not know; the page
  // shows the one that plays, and follows a choice at once.
  void theStyleThatPlaysIsTheOneShown() {
    AppStateRig rig;
    AppState& state = rig.start();
    QCOMPARE(state.settings().soundEffectStyle, QStringLiteral("gentle"));
    QCOMPARE(state.playingSoundStyle(), QStringLiteral("mellow"));
    QString seen;
    // The slot reads the style while the signal is being emitted, so the new style must be in
    // force before settingsChanged goes out.
    connect(&state, &AppState::settingsChanged, this, [&] { seen = state.playingSoundStyle(); });
    state.setSoundEffectStyle(QStringLiteral("warm"));
    QCOMPARE(seen, QStringLiteral("warm"));
  }

  void theFnRoleKeyIsNamedAsTheDesktopCallsIt() {
    AppStateRig rig;
    QCOMPARE(rig.start().fnKeyLabel(), QStringLiteral("Right Ctrl"));
    // The state is not restarted between these changes, so the label has to follow the user
    // defaults at each call. A key without a special name, such as F13, is shown as it is stored.
    rig.userDefaults.setValue("mu.fnKey", "ISO_Level3_Shift");
    QCOMPARE(rig.state().fnKeyLabel(), QStringLiteral("AltGr"));
    rig.userDefaults.setValue("mu.fnKey", "F13");
    QCOMPARE(rig.state().fnKeyLabel(), QStringLiteral("F13"));
    // Without the entry the label falls back to Right Ctrl, which the texts below then use in
    // place of Fn.
    rig.userDefaults.remove("mu.fnKey");
    QCOMPARE(rig.state().shortcutDisplayText(QStringLiteral("Hold Fn")), QStringLiteral("Hold Right Ctrl"));
    QCOMPARE(rig.state().shortcutDisplayText(QStringLiteral("fn fn")), QStringLiteral("Double-tap Right Ctrl"));
    // The modifier symbols become names joined by plus signs, in the order they stand.
    QCOMPARE(rig.state().shortcutDisplayText(QStringLiteral("\u2303\u2325K")), QStringLiteral("Ctrl+Alt+K"));
  }

  void settingChangesReachTheEngineAndTheSounds() {
    AppStateRig rig;
    AppState& state = rig.start();
    QSignalSpy changed(&state, &AppState::settingsChanged);
    state.setSoundEffectStyle(murmurine::core::SoundStyle::Warm);
    state.setShortcut(QStringLiteral("assistant"), QStringLiteral("\u2303Space"));
    state.setShortcut(QStringLiteral("unknown"), QStringLiteral("x"));
    state.setLaunchAtLogin(true);
    state.setInputDevice(QStringLiteral("virtmic"));
    // One signal for each of the five calls, including the one for the unknown role.
    QCOMPARE(changed.count(), 5);
    QCOMPARE(state.soundManager().selectedStyle(), murmurine::core::SoundStyle::Warm);
    QCOMPARE(rig.userDefaults.value("soundEffectStyle").toString(), QStringLiteral("warm"));
    // Reading the configuration back from the engine shows that the changes went beyond the
    // state's own copy.
    const QJsonObject engine = QJsonDocument::fromJson(state.engineBridge()->configGet()->toUtf8()).object();
    QCOMPARE(engine.value("sound_effect_style").toString(), QStringLiteral("warm"));
    QCOMPARE(engine.value("shortcut_assistant").toString(), QStringLiteral("\u2303Space"));
    QCOMPARE(engine.value("launch_at_login").toBool(), true);
    QCOMPARE(engine.value("input_device_id").toString(), QStringLiteral("virtmic"));
    QCOMPARE(state.settings().shortcutAssistant, QStringLiteral("\u2303Space"));
  }

  void launchAtLoginWritesTheAutostartEntry() {
    AppStateRig rig;
    AppState& state = rig.start();
    const QString entry = rig.loginItem.filePath();
    state.setLaunchAtLogin(true);
    QVERIFY(QFile::exists(entry));
    state.setLaunchAtLogin(false);
    QVERIFY(!QFile::exists(entry));
    QCOMPARE(state.settings().launchAtLogin, false);
  }

  // Permissions would not stop a test run as root, so what is in the way is
  // a file where the folder belongs, or a folder where the entry belongs.
  void aFailedRegistrationReverts_data() {
    QTest::addColumn<bool>("enabled");
    QTest::newRow("turning on, the autostart folder is a file") << true;
    QTest::newRow("turning off, the entry is a folder") << false;
  }
  void aFailedRegistrationReverts() {
    QFETCH(bool, enabled);
    AppStateRig rig;
    if (enabled) {
      // A plain file takes the name of the autostart folder, so the entry cannot be created inside
      // it.
      QFile blocker(rig.configDir.filePath(QStringLiteral("autostart")));
      QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else {
      // The subfolder keeps the folder at the entry's path from being empty, so removing it as a
      // file or as an empty folder fails.
      QVERIFY(QDir().mkpath(rig.loginItem.filePath() + QStringLiteral("/kept")));
    }
    AppState& state = rig.start();
    QSignalSpy changed(&state, &AppState::settingsChanged);
    // Must be registered before the call that warns. QtTest also fails the test if the message
    // does not come, so this checks the warning too.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^\\[Murmurine\\] Launch at login could not be")));
    state.setLaunchAtLogin(enabled);
    // The setting ends as the opposite of the request: false after a failed turning on, true after
    // a failed turning off.
    QCOMPARE(state.settings().launchAtLogin, !enabled);
    // One signal for the requested value and one for the revert.
    QCOMPARE(changed.count(), 2);
    const QJsonObject engine = QJsonDocument::fromJson(state.engineBridge()->configGet()->toUtf8()).object();
    QCOMPARE(engine.value("launch_at_login").toBool(), !enabled);
  }

  void theEngineSettingsApplyAtTheNextStart() {
    AppStateRig rig;
    {
      // The reference is kept inside this block because restart destroys the state it refers to.
      AppState& state = rig.start();
      state.setSoundEffectStyle(murmurine::core::SoundStyle::Resonant);
      // Goes straight to the engine, so no key code is stored in the user defaults along with the
      // text.
      state.engineBridge()->configSetShortcut(QStringLiteral("push_to_talk"), QStringLiteral("\u2318\u21e7D"));
    }
    rig.restart();
    QCOMPARE(rig.state().soundManager().selectedStyle(), murmurine::core::SoundStyle::Resonant);
    // The text comes from the key in force, not from the engine's configuration. With no recorded
    // key that is the default, and the text set above is overridden.
    QCOMPARE(rig.state().settings().shortcutPushToTalk, QStringLiteral("Hold Fn"));
  }
};

QTEST_MAIN(AppStateSettingsTest)
#include "app_state_settings_test.moc"
