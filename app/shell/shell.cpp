/*
 * Builds the main window from QML and, only if that succeeds, the tray icon and the signal
 * connections; launch() then shows the result. Requests from QML, the menu and later launches meet
 * here and end in bringForward(), the tray's window, a sign-in or quitRequested(). When the window
 * cannot be made, launch() does nothing and none of these connections exist.
 */
#include "shell.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include "core/engine/analytics.h"
#include "core/state/app_state.h"
#include "menu_bar_extra.h"
#include "single_instance.h"
#include "ui/theme/theme_manager.h"

namespace murmurine::shell {

Shell::Shell(QQmlEngine& engine, core::AppState& state, SingleInstance& instance)
    : state_(state), menu_(state, updates_) {
  // Set before the QML below is created, since that may already ask for the singleton, and
  // ShellCommands::create() asserts that it is there.
  ShellCommands::setQmlInstance(&commands_);
  QQmlComponent mainWindow(&engine);
  mainWindow.setData("import Murmurine\nMainWindow {}\n", QUrl());
  // Passed as an initial property, the update manager is in place before the window's bindings are
  // first evaluated.
  window_.reset(qobject_cast<QQuickWindow*>(
      mainWindow.createWithInitialProperties({{QStringLiteral("updateManager"), QVariant::fromValue(&updates_)}})));
  if (!window_) {
    qWarning().noquote() << mainWindow.errorString();
    return;
  }
  // The updater starts when the window first shows; later calls do nothing.
  connect(window_.get(), &QWindow::visibleChanged, &updates_, [this](bool visible) {
    if (visible) updates_.startUpdater();
  });
  menuBarExtra_ = std::make_unique<MenuBarExtra>(engine, menu_);

  connect(&commands_, &ShellCommands::quitRequested, this, &Shell::quitRequested);
  connect(&menu_, &AppMenu::quitRequested, this, &Shell::quitRequested);
  connect(&commands_, &ShellCommands::dashboardRequested, this, &Shell::bringForward);
  connect(&instance, &SingleInstance::activationRequested, this, &Shell::bringForward);
  connect(&instance, &SingleInstance::menuRequested, menuBarExtra_.get(), &MenuBarExtra::showWindow);
  connect(&instance, &SingleInstance::urlReceived, this, [this](const QUrl& url) {
    state_.completeSignIn(url);
    bringForward();
  });
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
          [this] { core::trackEvent(*state_.engineBridge(), QStringLiteral("app_quit")); });
}

// Defined here, where QQuickWindow and MenuBarExtra are complete types, as their unique_ptr
// members need for deletion.
Shell::~Shell() = default;

void Shell::launch(bool openMenu, const QUrl& callbackUrl) {
  // Covers menuBarExtra_ as well, which exists only when the window does.
  if (!window_) return;
  bringForward();
  ui::ThemeManager::shared().updateEffectiveColorScheme();
  ui::ThemeManager::shared().applyAppearance();
  if (openMenu) menuBarExtra_->showWindow();
  if (!callbackUrl.isEmpty()) state_.completeSignIn(callbackUrl);
}

void Shell::bringForward() {
  window_->show();
  window_->raise();
  window_->requestActivate();
}

}  // namespace murmurine::shell
