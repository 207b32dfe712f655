// Runs the QML tests of the onboarding's dictation demonstrations on a
// signed-in state whose onboarding is not done, over the real engine and the
// local server; they keep screenshots of the four steps.
#include <QtQuickTest/quicktest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "quick_test_fixture.h"

using murmurine::core::testing::QuickTestFixture;
using murmurine::core::testing::QuickTestSetupFor;

class DictationFixture : public QuickTestFixture {
  Q_OBJECT

 public:
  static constexpr const char* kQmlName = "DictationFixture";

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
};

QUICK_TEST_MAIN_WITH_SETUP(onboarding_dictation, QuickTestSetupFor<DictationFixture>)
#include "dictation_quick_test.moc"
