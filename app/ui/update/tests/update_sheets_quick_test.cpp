// Runs the QML tests of the update sheets over a real update manager that
// checks a local feed; they keep screenshots of the sheet with the test output.
#include <QtQuickTest/quicktest.h>

#include <QDir>
#include <QQmlEngine>

#include "accessible_press.h"
#include "update_rig.h"

using murmurine::core::UpdateManager;
using murmurine::core::testing::UpdateRig;

// What the QML tests reach as the singleton "UpdateFixture".
class UpdateFixture : public QObject {
  Q_OBJECT
  Q_PROPERTY(murmurine::core::UpdateManager* manager READ manager CONSTANT)
  Q_PROPERTY(int handedOverCount READ handedOverCount)

 public:
  UpdateManager* manager() { return &manager_; }
  int handedOverCount() const { return int(rig_.handedOver.size()); }
  // A screen reader's Press on `control`; the name it is known by.
  Q_INVOKABLE QString press(QObject* control) const { return murmurine::testing::pressAccessibly(control); }
  Q_INVOKABLE QString screenshotPath(const QString& name) const {
    QDir().mkpath(QStringLiteral(MURMURINE_SCREENSHOT_DIR));
    return QDir(QStringLiteral(MURMURINE_SCREENSHOT_DIR)).filePath(name);
  }

 private:
  UpdateRig rig_;
  UpdateManager manager_{rig_.settings()};
};

class UpdateSheetsQuickTestSetup : public QObject {
  Q_OBJECT

 public slots:
  void qmlEngineAvailable(QQmlEngine*) {
    fixture_ = std::make_unique<UpdateFixture>();
    qmlRegisterSingletonInstance("MurmurineTesting", 1, 0, "UpdateFixture", fixture_.get());
  }
  void cleanupTestCase() { fixture_.reset(); }

 private:
  std::unique_ptr<UpdateFixture> fixture_;
};

QUICK_TEST_MAIN_WITH_SETUP(update_sheets, UpdateSheetsQuickTestSetup)
#include "update_sheets_quick_test.moc"
