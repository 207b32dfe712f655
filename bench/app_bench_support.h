#pragma once

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>

#include "core/state/app_state.h"
#include "fake_desktop.h"
#include "platform/in_memory_secret_store.h"
#include "ui/tests/fake_system_appearance.h"

namespace murmurine::bench {

// What an AppState stands on, kept out of the user's own folders: settings,
// history and the engine's files live in a temporary folder.
struct AppStateGround {
  AppStateGround() {
    qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
    qputenv("MURMURINE_ANALYTICS_HOST", "http://127.0.0.1:9");
  }
  core::AppStateEnvironment environment() {
    return {qmlEngine,
            theme,
            userDefaults,
            secrets,
            desktop.workspace,
            desktop.textInjector,
            desktop.sessionContext,
            desktop.escapeKeys};
  }

  QTemporaryDir dir;
  QQmlEngine qmlEngine;
  QSettings userDefaults{dir.filePath("user-defaults.ini"), QSettings::IniFormat};
  ui::testing::FakeSystemAppearance appearance;
  ui::ThemeManager theme{&appearance, &userDefaults};
  platform::InMemorySecretStore secrets;
  testing::FakeDesktop desktop;
};

// Runs the benchmarks inside an application (the panels need one), offscreen
// unless QT_QPA_PLATFORM names a platform.
inline int runWithApplication(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace murmurine::bench
