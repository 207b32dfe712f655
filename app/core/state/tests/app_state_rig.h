#pragma once

#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "core/state/app_state.h"
#include "fake_desktop.h"
#include "platform/in_memory_secret_store.h"
#include "support/test_api_server.h"
#include "support/test_env.h"
#include "ui/tests/fake_system_appearance.h"

namespace murmurine::core::testing {

// One API server for the whole test process: the engine's analytics client,
// made by the first engine, keeps the address it was made with.
murmurine::testing::TestApiServer& sharedServer();

// A session token whose claims carry `email` (and `exp` when given).
QString makeToken(const QString& email, std::optional<qint64> exp = std::nullopt);

// Everything an AppState stands on, private to one test: the engine's folder,
// user defaults, a secret store, a theme; the server requests go to the
// shared local server.
class AppStateRig {
 public:
  AppStateRig();

  // Puts a signed-in session into the secret store, for the next start.
  void storeSession(const QString& email = QStringLiteral("ada@example.com"));
  // Builds the state; `waitForSession` waits until the secret store answered.
  AppState& start(bool waitForSession = true);
  // Ends the running state (its engine too), then starts again.
  AppState& restart();
  AppState& state() { return *state_; }
  const AppState& state() const { return *state_; }

  // The engine the panels use: the rig's own unless a test gives another.
  QQmlEngine* qmlEngine = &ownQmlEngine_;

  murmurine::testing::TempDataHome data;
  QTemporaryDir configDir;
  QSettings userDefaults{configDir.filePath(QStringLiteral("user-defaults.ini")), QSettings::IniFormat};
  platform::LoginItem loginItem{configDir.filePath(QStringLiteral("autostart"))};
  ui::testing::FakeSystemAppearance appearance;
  ui::ThemeManager theme{&appearance, &userDefaults};
  platform::InMemorySecretStore secrets;
  // The store the state uses: `secrets` unless a test gives another.
  platform::SecretStore* secretStore = &secrets;
  murmurine::testing::FakeDesktop desktop;
  // What the state opened in the browser; `browserOpens` is its answer.
  QList<QUrl> openedUrls;
  bool browserOpens = true;

 private:
  QQmlEngine ownQmlEngine_;
  murmurine::testing::ScopedEnv apiBase_;
  murmurine::testing::ScopedEnv timeOut_{"MURMURINE_REQUEST_TIMEOUT_MS", "5000"};
  std::unique_ptr<AppState> state_;
};

}  // namespace murmurine::core::testing
