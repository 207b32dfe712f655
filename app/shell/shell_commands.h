#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

class QQmlEngine;
class QJSEngine;

namespace murmurine::shell {

// The program's own commands, for the views that offer them: bring the main
// window forward, quit. The program answers the signals. Main thread only.
class ShellCommands : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  // No default: QML must take the program's instance from create().
  explicit ShellCommands(QObject* parent) : QObject(parent) {}

  // The instance QML gets; set before the first view asks for it.
  static void setQmlInstance(ShellCommands* commands);
  static ShellCommands* create(QQmlEngine*, QJSEngine*);

  Q_INVOKABLE void openDashboardWindow() { emit dashboardRequested(); }
  Q_INVOKABLE void quit() { emit quitRequested(); }

 signals:
  void dashboardRequested();
  void quitRequested();
};

}  // namespace murmurine::shell
