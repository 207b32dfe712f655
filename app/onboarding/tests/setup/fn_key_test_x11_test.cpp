// The Fn-key test on the real desktop: XTest holds the key that plays the Fn
// role on the test display, the session's key source reports it, and the
// onboarding lets the user go on.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "desktop_app_state.h"
#include "onboarding/onboarding_controller.h"
#include "x11_test_display.h"

using murmurine::core::AppState;
using murmurine::core::testing::DesktopAppState;
using murmurine::onboarding::OnboardingController;
using murmurine::testing::X11TestDisplay;

namespace {

constexpr unsigned long kControlL = 0xffe3;
constexpr unsigned long kControlR = DesktopAppState::kFnRoleKeysym;

}  // namespace

class FnKeyTestX11Test : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(display_.isOpen());
    desktop_ = std::make_unique<DesktopAppState>();
    AppState::setQmlInstance(desktop_->state.get());
    window_ = std::make_unique<QQuickWindow>();
    window_->resize(1000, 820);
    QQmlComponent component(&engine_);
    component.setData("import Murmurine\nOnboardingView { width: 1000; height: 820 }", QUrl());
    view_.reset(qobject_cast<QQuickItem*>(component.create()));
    QVERIFY2(view_, qPrintable(component.errorString()));
    view_->setParentItem(window_->contentItem());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    flow_ = view_->property("flow").value<OnboardingController*>();
    QVERIFY(flow_);
  }
  void cleanup() {
    view_.reset();
    window_.reset();
    desktop_.reset();
  }

  void holdingTheFnRoleKeyPassesTheTest() {
    flow_->setSelectedSources({QStringLiteral("Friend")});
    flow_->setSelectedContexts({QStringLiteral("Email")});
    while (flow_->stepViewName() != QLatin1String("FnKeyTestStepView")) flow_->advance();
    QQuickItem* step = nullptr;
    QTRY_VERIFY((step = view_->findChild<QQuickItem*>(QStringLiteral("FnKeyTestStepView"))));
    auto* button = view_->findChild<QQuickItem*>(QStringLiteral("continueButton"));
    QVERIFY(!button->isEnabled());
    QSignalSpy heldChanges(step, SIGNAL(heldChanged()));

    // The left Control key plays no part; the right one is the Fn key here.
    QVERIFY(display_.pressKey(kControlL));
    QVERIFY(display_.releaseKey(kControlL));
    QVERIFY(display_.pressKey(kControlR));
    QTRY_VERIFY(step->property("held").toBool());
    QCOMPARE(heldChanges.count(), 1);
    QVERIFY(flow_->fnKeyTested());
    QTRY_VERIFY(button->isEnabled());
    QVERIFY(!step->findChild<QQuickItem*>(QStringLiteral("pressHint"))->isVisible());

    QVERIFY(display_.releaseKey(kControlR));
    QTRY_VERIFY(!step->property("held").toBool());
    QTRY_VERIFY(step->findChild<QQuickItem*>(QStringLiteral("keyWorking"))->isVisible());
    QVERIFY(button->isEnabled());
    // The setup steps keep the shortcuts off: holding the key dictated nothing.
    QVERIFY(!desktop_->state->isRecording());
  }

 private:
  X11TestDisplay display_;
  QQmlEngine engine_;
  std::unique_ptr<DesktopAppState> desktop_;
  std::unique_ptr<QQuickWindow> window_;
  std::unique_ptr<QQuickItem> view_;
  OnboardingController* flow_ = nullptr;
};

QTEST_MAIN(FnKeyTestX11Test)
#include "fn_key_test_x11_test.moc"
