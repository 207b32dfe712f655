#pragma once

#include <QMenu>

namespace murmurine::core {
class AppState;
class UpdateManager;
}  // namespace murmurine::core

namespace murmurine::shell {

// The program's menu commands, offered by the tray icon's context menu:
// "Check for Updates…" (only while the updater can check), the quick
// recording that follows the dictation state, and quitting. Main thread only.
class AppMenu : public QMenu {
  Q_OBJECT

 public:
  AppMenu(core::AppState& state, core::UpdateManager& updates, QWidget* parent = nullptr);

 signals:
  void quitRequested();

 private:
  void followDictationState();

  core::AppState& state_;
  QAction* dictation_;
};

}  // namespace murmurine::shell
