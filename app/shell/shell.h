#pragma once

#include <QObject>
#include <QUrl>
#include <memory>

#include "app_menu.h"
#include "core/update/update_manager.h"
#include "shell_commands.h"

class QQmlEngine;
class QQuickWindow;

namespace murmurine::core {
class AppState;
}

namespace murmurine::shell {

class MenuBarExtra;
class SingleInstance;

// The program's windows and commands over the one AppState: the main window
// with its update sheets, the tray icon with its window and menu, the update
// manager (started when the main window first shows), the answers to later
// launches, and "app_quit" reported when the program ends. Quitting itself
// belongs to the caller, through quitRequested(). Main thread only.
class Shell : public QObject {
  Q_OBJECT

 public:
  Shell(QQmlEngine& engine, core::AppState& state, SingleInstance& instance);
  ~Shell() override;

  // False when the main window could not be made (logged).
  bool hasMainWindow() const { return window_ != nullptr; }
  // The end of launching: the main window shows, the colour scheme is applied
  // once more, then the tray's window opens when `openMenu`, and `callbackUrl`
  // (a murmurine: link, or empty) completes a sign-in.
  void launch(bool openMenu, const QUrl& callbackUrl);

 signals:
  void quitRequested();

 private:
  void bringForward();

  core::AppState& state_;
  core::UpdateManager updates_;
  ShellCommands commands_{nullptr};
  // The window reads the state, the manager and the commands: it goes first.
  std::unique_ptr<QQuickWindow> window_;
  AppMenu menu_;
  std::unique_ptr<MenuBarExtra> menuBarExtra_;
};

}  // namespace murmurine::shell
