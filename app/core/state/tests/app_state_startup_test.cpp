// The order in which AppState's start reaches the engine, and a start without
// an engine, on the fake engine library.

#include <QTest>

#include "app_state_rig.h"
#include "fake_engine.h"

using murmurine::core::AppState;
using murmurine::core::EngineSettings;
using murmurine::core::testing::AppStateRig;
using murmurine::testing::EngineCall;
namespace fake = murmurine::testing::fake_engine;

namespace {

// The engine's settings as a first start writes them.
constexpr char kFirstRunConfig[] =
    R"({"launch_at_login":false,"activation_mode":"toggle","appearance_mode":"dark",)"
    R"("sound_effect_style":"warm","input_device_id":"","input_language":"","screen_capture_enabled":true,)"
    R"("shortcut_push_to_talk":"\u2318\u21e7D","shortcut_toggle":"\u2303\\","shortcut_assistant":"\u2325Space"})";

// Turns the recorded calls into lines that can be compared as one list, so a failure shows the
// whole order. For the four functions named here the last argument is added, because there the
// value matters as much as the position; a null argument reads "NULL".
QStringList functions(const std::vector<EngineCall>& calls) {
  QStringList names;
  for (const EngineCall& call : calls) {
    QString name = QString::fromStdString(call.function);
    if (name == "voice_config_set_shortcut" || name == "voice_auth_set_device_key" ||
        name == "voice_set_cloud_device_key" || name == "voice_analytics_identify") {
      name += QLatin1Char(' ') + QString::fromStdString(call.arguments.back().value_or("NULL"));
    }
    names << name;
  }
  return names;
}

}  // namespace

// The fake engine records each call made to it, so these tests compare the whole sequence and
// notice an extra call as well as a missing one.
class AppStateStartupTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The fake's call list, creation switch and configuration outlive a single test, so they are
    // put back before each one.
    fake::clearCalls();
    fake::setCreateReturnsNull(false);
    fake::setConfigText(kFirstRunConfig);
  }

  void theStartReachesTheEngineInOrder() {
    AppStateRig rig;
    rig.storeSession(QStringLiteral("ada@example.com"));
    // Passing false returns without waiting for the secret store, so the list below holds only
    // what the constructor did. The two shortcut calls replace the texts of kFirstRunConfig with
    // those of the keys in force.
    AppState& state = rig.start(false);
    // Everything up to the report of the start happens inside the
    // constructor; the stored session arrives later.
    QCOMPARE(functions(fake::calls()), QStringList({
                                           "voice_engine_create",
                                           "voice_engine_set_event_callback",
                                           "voice_config_get",
                                           "voice_string_free",
                                           "voice_config_set_shortcut fn fn",
                                           "voice_config_set_shortcut Hold Fn",
                                           "voice_set_api_base_url",
                                           "voice_analytics_track_app_opened",
                                       }));
    QTRY_VERIFY(!state.authIsLoading());
    // Skips the eight calls checked above. The device key reaches the engine before the user is
    // identified.
    QCOMPARE(functions(fake::calls()).mid(8), QStringList({
                                                  "voice_auth_set_device_key device-key-1",
                                                  "voice_set_cloud_device_key device-key-1",
                                                  "voice_analytics_identify ada@example.com",
                                              }));
    // Index 6 is voice_set_api_base_url in the list above.
    QCOMPARE(fake::calls()[6].arguments[1], std::optional(murmurine::core::testing::sharedServer().base_url()));
    QCOMPARE(rig.theme.appearanceMode(), murmurine::ui::AppearanceMode::Dark);
    QCOMPARE(state.soundManager().selectedStyle(), murmurine::core::SoundStyle::Warm);
  }

  void aStartWithoutAnEngineKeepsTheDefaults() {
    fake::setCreateReturnsNull(true);
    AppStateRig rig;
    rig.storeSession();
    AppState& state = rig.start();
    QCOMPARE(state.settings(), EngineSettings());
    // The session comes from the secret store, so signing in works without an engine.
    QVERIFY(state.isAuthenticated());
    // Only the calls that need no engine go out.
    QCOMPARE(functions(fake::calls()), QStringList({
                                           "voice_engine_create",
                                           "voice_analytics_track_app_opened",
                                           "voice_analytics_identify ada@example.com",
                                       }));
    state.fetchStats(QStringLiteral("week"));
    // Nothing can answer the request, so loading stays on, and the count of three shows that no
    // further call went out.
    QVERIFY(state.statsIsLoading());
    QCOMPARE(fake::calls().size(), std::size_t(3));
  }

  void undecodableSettingsKeepTheDefaults() {
    // Valid JSON, but with only one of the settings. The defaults must stay as a whole instead of
    // being mixed with that one value.
    fake::setConfigText(R"({"launch_at_login":true})");
    AppStateRig rig;
    AppState& state = rig.start();
    EngineSettings expected;
    QCOMPARE(state.settings(), expected);
  }
};

QTEST_MAIN(AppStateStartupTest)
#include "app_state_startup_test.moc"
