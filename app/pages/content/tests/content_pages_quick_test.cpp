// Runs the QML tests of the dictionary, actions, persona and help pages on a
// signed-in state over the real engine, whose requests the local server
// answers; they keep screenshots of every page with the test output.
#include <QtQuickTest/quicktest.h>

#include <QColor>
#include <QQmlEngine>
#include <QVariantMap>

#include "app_state_rig.h"
#include "screenshot_pixels.h"

using murmurine::core::AppState;
using murmurine::core::testing::AppStateRig;
using murmurine::core::testing::sharedServer;

// What the QML tests reach as the singleton "ContentFixture": the local
// server's script and the requests it received, and the screenshots' folder.
class ContentFixture : public QObject {
  Q_OBJECT

 public:
  // Every later request on `route` ("GET /v1/actions") gets this answer.
  Q_INVOKABLE void answer(const QString& route, int status, const QString& body) {
    sharedServer().answer(route.toStdString(), {status, body.toStdString()});
  }
  // The API requests received so far (analytics left out), oldest first,
  // each as {route, path, body}.
  Q_INVOKABLE QVariantList apiRequests() const {
    QVariantList list;
    for (const auto& request : sharedServer().requests()) {
      if (!request.path.starts_with("/v1/")) continue;
      list.append(QVariantMap{{QStringLiteral("route"), QString::fromStdString(request.route)},
                              {QStringLiteral("path"), QString::fromStdString(request.path)},
                              {QStringLiteral("body"), QString::fromStdString(request.body)}});
    }
    return list;
  }
  Q_INVOKABLE QString screenshotPath(const QString& name) const {
    return murmurine::testing::screenshotPath(QStringLiteral(MURMURINE_SCREENSHOT_DIR), name);
  }
  Q_INVOKABLE int pixelCount(const QString& path, const QColor& color) const {
    return murmurine::testing::pixelCount(path, color);
  }
};

class ContentPagesQuickTestSetup : public QObject {
  Q_OBJECT

 public slots:
  // Each test file gets an engine of its own, and a state of its own; the
  // one before is ended first, so that its environment is gone.
  void qmlEngineAvailable(QQmlEngine* engine) {
    if (!fixture_) {
      fixture_ = std::make_unique<ContentFixture>();
      qmlRegisterSingletonInstance("MurmurineTesting", 1, 0, "ContentFixture", fixture_.get());
    }
    rig_.reset();
    rig_ = std::make_unique<AppStateRig>();
    rig_->qmlEngine = engine;
    rig_->storeSession();
    AppState::setQmlInstance(&rig_->start());
  }
  void cleanupTestCase() { rig_.reset(); }

 private:
  std::unique_ptr<ContentFixture> fixture_;
  std::unique_ptr<AppStateRig> rig_;
};

QUICK_TEST_MAIN_WITH_SETUP(content_pages, ContentPagesQuickTestSetup)
#include "content_pages_quick_test.moc"
