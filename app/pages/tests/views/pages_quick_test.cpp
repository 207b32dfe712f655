// Runs the QML tests of the pages on a signed-in AppState over the real
// engine, whose requests the local server answers; they keep screenshots of
// the pages with the test output.
#include <QtQuickTest/quicktest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include "quick_test_fixture.h"
#include "sample_history.h"

using murmurine::core::testing::QuickTestFixture;
using murmurine::core::testing::QuickTestSetupFor;
using murmurine::core::testing::sharedServer;

class PagesFixture : public QuickTestFixture {
  Q_OBJECT

 public:
  static constexpr const char* kQmlName = "PagesFixture";

  // Makes the history `count` entries long (see sampleHistory).
  Q_INVOKABLE void fillHistory(int count) {
    rig().state().transcriptionHistory().replaceAll(murmurine::testing::sampleHistory(count));
  }
  // The same, every entry dictated into the application named `targetApp`.
  Q_INVOKABLE void fillHistoryFrom(int count, const QString& targetApp) {
    auto entries = murmurine::testing::sampleHistory(count);
    for (auto& entry : entries) entry.targetApp = targetApp;
    rig().state().transcriptionHistory().replaceAll(entries);
  }
  // The history file once every save so far is written.
  Q_INVOKABLE QString historyFileText() {
    rig().state().historyStore().flush();
    QFile file(rig().state().historyStore().filePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  Q_INVOKABLE QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
  // Every later request on `route` ("GET /v1/stats") gets this answer.
  Q_INVOKABLE void answer(const QString& route, int status, const QString& body) {
    sharedServer().answer(route.toStdString(), {.status = status, .body = body.toStdString()});
  }
};

QUICK_TEST_MAIN_WITH_SETUP(pages, QuickTestSetupFor<PagesFixture>)
#include "pages_quick_test.moc"
