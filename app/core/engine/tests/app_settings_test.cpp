#include "core/engine/app_settings.h"

#include <QTest>

#include "app_build_settings.h"
#include "support/test_env.h"

using murmurine::core::apiBaseUrlSetting;
using murmurine::testing::ScopedEnv;

class AppSettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void apiBaseUrlComesFromTheEnvironmentOrTheBuild() {
    {
      const ScopedEnv unset("MURMURINE_API_BASE_URL", std::nullopt);
      QCOMPARE(apiBaseUrlSetting(), QStringLiteral(MURMURINE_API_BASE_URL));
    }
    {
      const ScopedEnv local("MURMURINE_API_BASE_URL", "http://127.0.0.1:8080");
      QCOMPARE(apiBaseUrlSetting(), QStringLiteral("http://127.0.0.1:8080"));
    }
  }
};

QTEST_GUILESS_MAIN(AppSettingsTest)
#include "app_settings_test.moc"
