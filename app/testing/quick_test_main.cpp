// Runs the tst_*.qml files of the folder given with -input. The application
// object is a QApplication (not the QGuiApplication Qt Quick Test would make),
// because views with charts need the widgets application.
#include <QtQuickTest/quicktest.h>

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Murmurine"));
  QApplication::setApplicationName(QStringLiteral("Murmurine"));
  return quick_test_main(argc, argv, "murmurine", nullptr);
}
