// Runs the QML tests of the dictionary, actions, persona and help pages on a
// signed-in state over the real engine, whose requests the local server
// answers; they keep screenshots of every page with the test output.
#include <QtQuickTest/quicktest.h>

#include <QVariantMap>

#include "quick_test_fixture.h"

using murmurine::core::testing::AppStateRig;
using murmurine::core::testing::QuickTestFixture;
using murmurine::core::testing::QuickTestSetupFor;
using murmurine::core::testing::sharedServer;

// The local server's script and the requests it received.
class ContentFixture : public QuickTestFixture {
  Q_OBJECT

 public:
  static constexpr const char* kQmlName = "ContentFixture";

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

 protected:
  // The panels live in the test file's own engine.
  void prepare(AppStateRig& rig, QQmlEngine* engine) override {
    rig.qmlEngine = engine;
    QuickTestFixture::prepare(rig, engine);
  }
};

QUICK_TEST_MAIN_WITH_SETUP(content_pages, QuickTestSetupFor<ContentFixture>)
#include "content_pages_quick_test.moc"
