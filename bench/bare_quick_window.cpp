// The floor that the program's start and idle footprint are held against: a
// Qt Quick window of the main window's size, drawn by the same software
// renderer, with nothing in it.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QGuiApplication application(argc, argv);
  QQmlApplicationEngine engine;
  engine.loadData(
      "import QtQuick\n"
      "Window { width: 1200; height: 800; visible: true; title: \"Bare Quick Window\" }\n");
  if (engine.rootObjects().isEmpty()) return 1;
  return QGuiApplication::exec();
}
