#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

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

// A page made from `qml` ("import Murmurine\nStatsView {}"), filling a window
// of `size` that is drawn on demand.
class ShownPage {
 public:
  ShownPage(QQmlEngine& engine, const QByteArray& qml, QSize size) : component_(&engine) {
    component_.setData(qml, QUrl());
    made_.reset(component_.create());
    window_.resize(size);
    if (auto* page = item()) {
      page->setSize(size);
      page->setParentItem(window_.contentItem());
    }
  }
  QQuickItem* item() const { return qobject_cast<QQuickItem*>(made_.get()); }
  QString error() const { return component_.errorString(); }
  // Applies what was posted to the main thread (an engine event, a layout
  // put off until its row signals are in), then draws the next frame.
  void nextFrame() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    benchmark::DoNotOptimize(window_.grabWindow());
  }
  // The delegates a view named `objectName` built.
  qsizetype delegatesOf(const QString& objectName) const {
    auto* view = item() ? item()->findChild<QQuickItem*>(objectName) : nullptr;
    auto* content = view ? view->property("contentItem").value<QQuickItem*>() : nullptr;
    return content ? content->childItems().size() : -1;
  }

 private:
  QQmlComponent component_;
  QQuickWindow window_;
  std::unique_ptr<QObject> made_;
};

// This process's resident memory, in megabytes.
inline double residentMegabytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : -1;
}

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
