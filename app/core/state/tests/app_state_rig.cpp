/*
 * Builds an AppState for a test out of fakes and temporary folders, with one local server shared
 * by the process. A test may first store a session or change the rig's members, then calls start,
 * which copies the pointers and references into the environment. The rig has to outlive the state,
 * which keeps using them.
 */
#include "app_state_rig.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace murmurine::core::testing {

murmurine::testing::TestApiServer& sharedServer() {
  // Made once at the first call and not deleted, so the address stays valid until the process
  // ends. The rig's constructor calls this, so the variable is set before a rig can start an
  // engine.
  static auto* server = [] {
    auto* made = new murmurine::testing::TestApiServer;
    ::setenv("MURMURINE_ANALYTICS_HOST", made->base_url().c_str(), 1);
    return made;
  }();
  return *server;
}

QString makeToken(const QString& email, std::optional<qint64> exp) {
  QJsonObject claims{{"sub", "user-1"}, {"email", email}};
  if (exp) claims.insert("exp", *exp);
  const QByteArray payload = QJsonDocument(claims)
                                 .toJson(QJsonDocument::Compact)
                                 .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
  // Only the middle part varies: the claims as compact JSON in unpadded base64url, the form a JWT
  // uses.
  return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.%1.signature").arg(QString::fromLatin1(payload));
}

AppStateRig::AppStateRig() : apiBase_("MURMURINE_API_BASE_URL", sharedServer().base_url()) {}

void AppStateRig::storeSession(const QString& email) {
  secrets.save(AppState::kDeviceKeyAccount.toString(), QStringLiteral("device-key-1"));
  secrets.save(AppState::kClaimsAccount.toString(), makeToken(email));
}

AppState& AppStateRig::start(bool waitForSession) {
  AppStateEnvironment environment{.qmlEngine = *qmlEngine,
                                  .theme = theme,
                                  .userDefaults = userDefaults,
                                  .secrets = *secretStore,
                                  .workspace = desktop.workspace,
                                  .textInjector = desktop.textInjector,
                                  .sessionContext = desktop.sessionContext,
                                  .escapeKeys = desktop.escapeKeys,
                                  .loginItem = loginItem};
  environment.openInBrowser = [this](const QUrl& url) {
    openedUrls.append(url);
    return browserOpens;
  };
  state_ = std::make_unique<AppState>(std::move(environment));
  // Running out of time only warns; the state is still returned, and the test's own checks then
  // fail.
  if (waitForSession && !QTest::qWaitFor([this] { return !state_->authIsLoading(); }, 5000)) {
    qWarning("the secret store did not answer");
  }
  return *state_;
}

AppState& AppStateRig::restart() {
  // Assigning in start alone would build the new state while the old one still lives.
  state_.reset();
  return start();
}

}  // namespace murmurine::core::testing
