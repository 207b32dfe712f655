// A real dictation during the onboarding on the test session's desktop: the
// onboarding's own window in front, the Fn-role key held, speech played into
// the virtual microphone, the real engine and the local server. With no other
// application to paste into, the text lands in the try-styles editor.

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "desktop_app_state.h"
#include "support/speech_file.h"
#include "x11_test_display.h"

// Xlib's macros clash with Qt's names: after every Qt header.
// clang-format off
#include <X11/keysym.h>
// clang-format on

using murmurine::core::AppState;
using murmurine::core::DictationState;
using murmurine::core::testing::sharedServer;
using murmurine::testing::SpeechFile;
using murmurine::testing::X11TestDisplay;

namespace {

const QString kServerText = QStringLiteral("Hi Maren, I will miss our meeting.");

const QByteArray kOnboardingWindow = R"(
import QtQuick
import Murmurine

Window {
    title: "Murmurine Onboarding"
    width: 1200
    height: 800
    visible: true

    property alias onboarding: onboarding

    OnboardingView {
        id: onboarding
        anchors.fill: parent
    }
}
)";

// The item named `name` in the visual tree under `root`.
QQuickItem* findItem(QQuickItem* root, const QString& name) {
  if (root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems()) {
    if (QQuickItem* found = findItem(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

class DictationE2eTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs the X11 display of the test session");
    if (qEnvironmentVariableIsEmpty("MURMURINE_TEST_VIRTUAL_MIC")) QSKIP("needs the test session's microphone");
    QVERIFY(display_.hasWindowManager());
    QVERIFY(speech_.made());
  }

  void aDictationLandsInTheTryStylesEditor() {
    murmurine::core::testing::DesktopAppState desktop;
    AppState& state = *desktop.state;
    state.setOnboardingCompleted(false);
    AppState::setQmlInstance(&state);
    QTRY_VERIFY_WITH_TIMEOUT(state.isAuthenticated(), 5000);
    sharedServer().answer("POST /v1/dictation",
                          {200, QStringLiteral(R"({"text":"%1"})").arg(kServerText).toStdString()});

    QQmlComponent component(&desktop.qmlEngine);
    component.setData(kOnboardingWindow, QUrl(QStringLiteral("qrc:/dictation_e2e_test.qml")));
    std::unique_ptr<QObject> window(component.create());
    QVERIFY2(window, qPrintable(component.errorString()));
    auto* quickWindow = qobject_cast<QQuickWindow*>(window.get());
    QObject* flow = window->property("onboarding").value<QObject*>()->property("flow").value<QObject*>();
    QVERIFY(flow);

    // Through the setup steps as the user would, to the try-styles step.
    flow->setProperty("selectedSources", QStringList{QStringLiteral("Friend")});
    flow->setProperty("selectedContexts", QStringList{QStringLiteral("Notes")});
    flow->setProperty("fnKeyTested", true);
    while (flow->property("stepViewName").toString() != QLatin1String("TryStylesStepView")) {
      QVERIFY(QMetaObject::invokeMethod(flow, "advance"));
    }
    QVERIFY(!state.onboardingActive());
    flow->setProperty("selectedStyleLayout", QStringLiteral("Note"));

    quickWindow->requestActivate();
    QTRY_VERIFY_WITH_TIMEOUT(quickWindow->isActive(), 10000);
    QQuickItem* editor = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((editor = findItem(quickWindow->contentItem(), QStringLiteral("styleEditor"))) != nullptr,
                             5000);
    QTRY_VERIFY_WITH_TIMEOUT(editor->hasActiveFocus(), 5000);

    QVERIFY(display_.pressKey(XK_Control_R));
    QTRY_COMPARE_WITH_TIMEOUT(state.dictationState(), DictationState::Listening, 5000);
    QTest::qWait(1000);
    QVERIFY(murmurine::testing::play_into_virtual_microphone(speech_.path()));
    QTest::qWait(600);
    QVERIFY(display_.releaseKey(XK_Control_R));

    QTRY_COMPARE_WITH_TIMEOUT(editor->property("text").toString(), kServerText, 30000);
    QCOMPARE(state.onboardingTranscribedText(), QString());
  }

 private:
  X11TestDisplay display_;
  SpeechFile speech_{"Hi Maren I will miss our meeting."};
};

QTEST_MAIN(DictationE2eTest)
#include "dictation_e2e_test.moc"
