// Runs the QML tests of the onboarding's dictation demonstrations on a
// signed-in state whose onboarding is not done, over the real engine and the
// local server; they keep screenshots of the four steps.
#include <QtQuickTest/quicktest.h>

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QMimeData>
#include <QQmlEngine>

#include "app_state_rig.h"
#include "screenshot_pixels.h"

using murmurine::core::AppState;
using murmurine::core::testing::AppStateRig;

// What the QML tests reach as the singleton "DictationFixture".
class DictationFixture : public QObject {
  Q_OBJECT

 public:
  void restart() {
    rig_.reset();
    rig_ = std::make_unique<AppStateRig>();
    rig_->storeSession(QStringLiteral("ada@example.com"));
    AppState::setQmlInstance(&rig_->start());
  }
  void stop() { rig_.reset(); }

  // What the clipboard holds: its formats and its text.
  Q_INVOKABLE QStringList clipboardFormats() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data ? data->formats() : QStringList();
  }
  Q_INVOKABLE QString clipboardText() const { return QGuiApplication::clipboard()->text(QClipboard::Clipboard); }
  // Another application's copy.
  Q_INVOKABLE void copyElsewhere(const QString& text) const {
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
  }

  Q_INVOKABLE QString screenshotPath(const QString& name) const {
    return murmurine::testing::screenshotPath(QStringLiteral(MURMURINE_SCREENSHOT_DIR), name);
  }
  Q_INVOKABLE int pixelCount(const QString& path, const QColor& color) const {
    return murmurine::testing::pixelCount(path, color);
  }

 private:
  std::unique_ptr<AppStateRig> rig_;
};

class DictationQuickTestSetup : public QObject {
  Q_OBJECT

 public slots:
  // Each test file gets a state of its own.
  void qmlEngineAvailable(QQmlEngine*) {
    if (!registered_) qmlRegisterSingletonInstance("MurmurineTesting", 1, 0, "DictationFixture", &fixture_);
    registered_ = true;
    fixture_.restart();
  }
  void cleanupTestCase() { fixture_.stop(); }

 private:
  DictationFixture fixture_;
  bool registered_ = false;
};

QUICK_TEST_MAIN_WITH_SETUP(onboarding_dictation, DictationQuickTestSetup)
#include "dictation_quick_test.moc"
