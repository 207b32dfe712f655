#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSystemTrayIcon>
#include <memory>

class QMenu;
class QQmlEngine;
class QQuickWindow;

namespace murmurine::shell {

// The tray icon and the small window that drops down from it (the tray's
// menu window). A click on the icon opens or closes the window; `menu` is the
// icon's context menu. Where no tray host runs, showWindow() opens the window
// at the top right of the screen. The window is made when it first opens, so
// a start and an idle program carry only the icon. Main thread only.
class MenuBarExtra : public QObject {
  Q_OBJECT

 public:
  // `engine` must outlive the tray. A window that cannot be made is logged;
  // the icon and its menu remain.
  MenuBarExtra(QQmlEngine& engine, QMenu& menu, QObject* parent = nullptr);
  ~MenuBarExtra() override;

  void showWindow();

 private:
  void toggleWindow();
  // The window, made on the first call; null when it cannot be made.
  QQuickWindow* window();
  void placeWindow();

  QQmlEngine& engine_;
  QSystemTrayIcon tray_;
  std::unique_ptr<QQuickWindow> popup_;
  bool triedWindow_ = false;
  // Since the window last closed: a click on the icon first takes the focus
  // from an open window, which closes it, and must not open it again.
  QElapsedTimer sinceClosed_;
};

}  // namespace murmurine::shell
