/*
 * Calls each listed setting function with its environment variable absent and then with it set,
 * expecting the compiled-in macro first and the variable's text second. A row pairs the variable's
 * name with a function pointer, so one test body serves the whole table.
 */
#include "core/engine/app_settings.h"

#include <QTest>

#include "app_build_settings.h"
#include "support/test_env.h"

using namespace murmurine::core;
using murmurine::testing::ScopedEnv;

using SettingReader = QString (*)();
// Table columns are stored by metatype, which a function pointer type has to be declared for.
Q_DECLARE_METATYPE(SettingReader)

class AppSettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void eachSettingComesFromTheEnvironmentOrTheBuild_data() {
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<SettingReader>("read");
    QTest::addColumn<QString>("built");
    QTest::newRow("api base") << QByteArray("MURMURINE_API_BASE_URL") << &apiBaseUrlSetting
                              << QStringLiteral(MURMURINE_API_BASE_URL);
    QTest::newRow("auth endpoint") << QByteArray("MURMURINE_GOOGLE_AUTH_ENDPOINT") << &googleAuthEndpointSetting
                                   << QStringLiteral(MURMURINE_GOOGLE_AUTH_ENDPOINT);
    QTest::newRow("client id") << QByteArray("MURMURINE_GOOGLE_CLIENT_ID") << &googleClientIdSetting
                               << QStringLiteral(MURMURINE_GOOGLE_CLIENT_ID);
    QTest::newRow("redirect") << QByteArray("MURMURINE_AUTH_REDIRECT_URI") << &authRedirectUriSetting
                              << QStringLiteral(MURMURINE_AUTH_REDIRECT_URI);
  }
  void eachSettingComesFromTheEnvironmentOrTheBuild() {
    QFETCH(QByteArray, variable);
    QFETCH(SettingReader, read);
    QFETCH(QString, built);
    {
      // The variable must be absent even if the test run inherited it, or the built-in value would
      // not be reached.
      const ScopedEnv unset(variable.constData(), std::nullopt);
      QCOMPARE(read(), built);
    }
    {
      // Nothing connects to this address; the setting function just returns the text.
      const ScopedEnv local(variable.constData(), "http://127.0.0.1:8080");
      QCOMPARE(read(), QStringLiteral("http://127.0.0.1:8080"));
    }
  }
};

QTEST_GUILESS_MAIN(AppSettingsTest)
#include "app_settings_test.moc"
