// Runs the QML tests of the pages on a signed-in AppState over the real
// engine, whose requests the local server answers; they keep screenshots of
// the pages with the test output.
#include <QtQuickTest/quicktest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>

#include "app_state_rig.h"
#include "sample_history.h"
#include "screenshot_pixels.h"

using murmurine::core::AppState;
using murmurine::core::testing::AppStateRig;
using murmurine::core::testing::sharedServer;

// What the QML tests reach as the singleton "PagesFixture".
class PagesFixture : public QObject {
  Q_OBJECT

 public:
  // A fresh signed-in state for the next test file.
  void restart() {
    rig_.reset();
    rig_ = std::make_unique<AppStateRig>();
    rig_->storeSession();
    AppState::setQmlInstance(&rig_->start());
  }
  void stop() { rig_.reset(); }

  // Makes the history `count` entries long (see sampleHistory).
  Q_INVOKABLE void fillHistory(int count) {
    rig_->state().transcriptionHistory().replaceAll(murmurine::testing::sampleHistory(count));
  }
  // The history file once every save so far is written.
  Q_INVOKABLE QString historyFileText() {
    rig_->state().historyStore().flush();
    QFile file(rig_->state().historyStore().filePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  Q_INVOKABLE QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
  // Every later request on `route` ("GET /v1/stats") gets this answer.
  Q_INVOKABLE void answer(const QString& route, int status, const QString& body) {
    sharedServer().answer(route.toStdString(), {.status = status, .body = body.toStdString()});
  }
  Q_INVOKABLE QString screenshotPath(const QString& name) const {
    return murmurine::testing::screenshotPath(QStringLiteral(MURMURINE_SCREENSHOT_DIR), name);
  }

 private:
  std::unique_ptr<AppStateRig> rig_;
};

class PagesQuickTestSetup : public QObject {
  Q_OBJECT

 public slots:
  // Each test file has an engine of its own, and a state of its own.
  void qmlEngineAvailable(QQmlEngine*) {
    if (!registered_) qmlRegisterSingletonInstance("MurmurineTesting", 1, 0, "PagesFixture", &fixture_);
    registered_ = true;
    fixture_.restart();
  }
  void cleanupTestCase() { fixture_.stop(); }

 private:
  PagesFixture fixture_;
  bool registered_ = false;
};

QUICK_TEST_MAIN_WITH_SETUP(pages, PagesQuickTestSetup)
#include "pages_quick_test.moc"
