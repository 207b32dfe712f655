/*
 * Exercises the pill, the assistant card and the error toast as a user and the window manager meet
 * them: synthetic keys and clicks go in, and geometry, stacking, focus and window lifetime are
 * read back from the X server. A focus window opened once in initTestCase() stands for the other
 * application, and init() requires it to hold the focus before each test. Tests of a shown answer
 * start with showAnswer(), which returns once the card is in place. Checks that input did nothing
 * go through inputSettled() first, because an event still under way would look the same as one
 * that was ignored.
 */
#include <X11/keysym.h>

#include <QElapsedTimer>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include "panel_test_fixture.h"
#include "platform/x11_raw_input_monitor.h"
#include "ui/panels/assistant_overlay.h"
#include "ui/panels/error_toast_overlay.h"
#include "ui/panels/recording_overlay.h"

using namespace murmurine::ui;
using namespace murmurine::testing;
using murmurine::platform::X11RawInputMonitor;

namespace {

// Milliseconds. It also has to exceed the toast's automatic dismissal delay, which one test waits
// out in full.
constexpr int kTimeout = 20000;

// What the owner of the assistant overlay hears.
struct OwnerCallbacks {
  int dismissed = 0;
  QStringList feedback;

  AssistantOverlay::DismissCallback onDismiss() {
    return [this] { ++dismissed; };
  }
  AssistantOverlay::FeedbackCallback onFeedback() {
    return [this](const QString& requestId) { feedback.append(requestId); };
  }
};

// The panel's top at the moment its fade-out ends and it is hidden.
struct TopWhenHidden {
  explicit TopWhenHidden(FloatingPanel* panel) {
    // The connection is tied to the context member and ends with it, so a panel hidden after this
    // object is gone does not write into it. It must be made before the panel is told to close.
    QObject::connect(panel, &QWindow::visibleChanged, &context, [this, panel](bool visible) {
      if (!visible) top = panel->y();
    });
  }
  // Stays -1 if the panel is never hidden, which matches no expected position.
  int top = -1;
  QObject context;
};

}  // namespace

// The panels on the real display of the test session, under a window
// manager and a compositor, while another application's window holds the
// focus.
class PanelsX11Test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs the X11 display of the test session");
    QVERIFY2(holder_.open(), "the focus window never became active");
  }

  // Runs before each test function and each data row, without waiting. A test that leaves the
  // focus elsewhere therefore shows up here, and the next test body does not run.
  void init() { QVERIFY(holder_.hasFocus()); }

  // One engine for the application: every panel's view comes from the
  // engine its controller was given.
  void panelsUseTheEngineTheirOwnerHandsThem() {
    RecordingOverlay recording(qmlEngine_);
    ErrorToastOverlay toast(qmlEngine_);
    AssistantOverlay assistant(qmlEngine_);
    recording.showPill();
    toast.showErrorToast(QStringLiteral("Network error: timed out"));
    assistant.showListening();
    for (FloatingPanel* panel : {recording.panel(), toast.panel(), assistant.panel()}) {
      QVERIFY(panel);
      // The view hangs below the content item as a visual child. Exactly one is expected, so the
      // engine check below cannot miss a second view.
      const QList<QQuickItem*> views = panel->contentItem()->childItems();
      QCOMPARE(views.size(), 1);
      QCOMPARE(qmlEngine(views.first()), &qmlEngine_);
    }
  }

  void pillShowsAtTopCentreWithoutTakingFocus() {
    RecordingOverlay overlay(qmlEngine_);
    overlay.showPill();
    FloatingPanel* panel = overlay.panel();
    QVERIFY(panel);
    const auto window = windowOf(panel);
    QTRY_VERIFY_WITH_TIMEOUT(holder_.display.isViewable(window), kTimeout);
    // The size the pill has on screen, 12 below the top of the available area; the assistant panel
    // and the toast sit at 16.
    QTRY_COMPARE_WITH_TIMEOUT(holder_.display.geometry(window), expectedTopCenter(QSize(320, 88), 12), kTimeout);
    QVERIFY(holder_.hasFocus());
    // Above other windows and on every workspace, as the window manager says.
    QTRY_VERIFY_WITH_TIMEOUT(holder_.display.netWmState(window).contains("_NET_WM_STATE_ABOVE"), kTimeout);
    // 0xFFFFFFFF is the window manager specification's value for all desktops. Kept in 64 bits it
    // stays 4294967295 and does not turn into -1.
    QCOMPARE(holder_.display.desktop(window), qint64(0xFFFFFFFF));
    // Shown at once, at full opacity.
    QCOMPARE(panel->opacity(), 1.0);
  }

  void pillShownTwiceIsOneWindowAndKeepsItsModel() {
    RecordingOverlay overlay(qmlEngine_);
    overlay.showPill();
    QPointer<FloatingPanel> first = overlay.panel();
    overlay.pillModel()->setPartialText(QStringLiteral("hello"));
    overlay.setPillProcessing();
    QTRY_COMPARE(overlay.pillModel()->state(), RecordingPillModel::Processing);

    // Showing a pill that is already up must be harmless: same panel object, same text, same
    // state. Only a show after a hide starts afresh, as
    // hiddenPillReleasesItsWindowAndStartsAfresh() checks.
    overlay.showPill();
    QCOMPARE(overlay.panel(), first.data());
    QCOMPARE(overlay.pillModel()->partialText(), QStringLiteral("hello"));
    QCOMPARE(overlay.pillModel()->state(), RecordingPillModel::Processing);
    // The title finds windows the overlay might have lost track of. The list comes from the window
    // manager and may lag behind, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(holder_.display.clientWindowsNamed(QStringLiteral("Murmurine recording")).size(), 1,
                              kTimeout);
  }

  // A long transcription keeps its newest words in view, cut at the head.
  void pillKeepsTheNewestWordsInView() {
    RecordingOverlay overlay(qmlEngine_);
    overlay.showPill();
    FloatingPanel* panel = overlay.panel();
    QCOMPARE(screenCentreOf(panel, "partialText"), QPoint(-1, -1));  // "Listening" shimmers instead
    overlay.pillModel()->setPartialText(QStringLiteral("and then we will send the quarterly numbers to everyone"));
    QTRY_VERIFY(screenCentreOf(panel, "partialText") != QPoint(-1, -1));
    const QList<QQuickItem*> items = viewItems(panel);
    // The wait above has just found a visible item of this name, so the search succeeds and the
    // iterator can be dereferenced.
    const auto text =
        std::find_if(items.begin(), items.end(), [](QQuickItem* item) { return item->objectName() == u"partialText"; });
    // The text is too long for the pill, so it must be elided, and on the left: the beginning
    // gives way and the end stays readable on a single line.
    QTRY_VERIFY((*text)->property("truncated").toBool());
    QCOMPARE((*text)->property("elide").toInt(), int(Qt::ElideLeft));
    QCOMPARE((*text)->property("lineCount").toInt(), 1);
    // Scene coordinates start at the panel's top left corner, so the text must lie within a
    // rectangle from (0, 0) to the panel's size.
    const QRectF onScreen = (*text)->mapRectToScene((*text)->boundingRect());
    QVERIFY(QRectF(0, 0, panel->width(), panel->height()).contains(onScreen));
  }

  void pillSwitchesToProcessingOnALaterTurn() {
    RecordingOverlay overlay(qmlEngine_);
    overlay.showPill();
    overlay.setPillProcessing();
    // Checked before the event loop runs again: the call itself must leave the state alone, and
    // only a later turn changes it.
    QCOMPARE(overlay.pillModel()->state(), RecordingPillModel::Listening);
    QTRY_COMPARE(overlay.pillModel()->state(), RecordingPillModel::Processing);
  }

  void hiddenPillReleasesItsWindowAndStartsAfresh() {
    RecordingOverlay overlay(qmlEngine_);
    overlay.showPill();
    // The guarded pointer and the window id are taken while the panel is up. Afterwards the
    // overlay no longer hands it out, and these are the only way to see the object and its X
    // window disappear.
    QPointer<FloatingPanel> panel = overlay.panel();
    const auto window = windowOf(panel);
    QTRY_VERIFY_WITH_TIMEOUT(holder_.display.isViewable(window), kTimeout);
    overlay.pillModel()->setPartialText(QStringLiteral("left over"));
    overlay.pillModel()->setAudioLevel(0.8f);
    // Set directly on the model, so the state is already Processing when the pill is hidden, with
    // no later turn to wait for.
    overlay.pillModel()->setState(RecordingPillModel::Processing);

    overlay.hidePill();
    QVERIFY(!overlay.panel());
    QVERIFY(!holder_.display.isViewable(window));  // at once: no fade
    QTRY_VERIFY_WITH_TIMEOUT(panel.isNull(), kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!holder_.display.exists(window), kTimeout);
    // Hiding leaves the model as it was; the reset belongs to the next showPill(), checked below.
    QCOMPARE(overlay.pillModel()->partialText(), QStringLiteral("left over"));

    overlay.showPill();
    QVERIFY(overlay.panel());
    QCOMPARE(overlay.pillModel()->state(), RecordingPillModel::Listening);
    QCOMPARE(overlay.pillModel()->partialText(), QString());
    QCOMPARE(overlay.pillModel()->audioLevel(), 0.0f);
    QCOMPARE(overlay.pillModel()->spectrumData(), QList<float>(24, 0.0f));
  }

  void assistantPanelFitsTheAnswer_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("minimumHeight");
    // The second column says which side of the 120 minimum the text must fall on. The test
    // verifies that, so a row cannot pass without covering its case.
    QTest::newRow("short card") << QStringLiteral("It is 3 pm.") << true;
    QTest::newRow("tall card") << QStringLiteral("Line\n").repeated(40) << false;
  }
  void assistantPanelFitsTheAnswer() {
    QFETCH(QString, text);
    QFETCH(bool, minimumHeight);
    AssistantOverlay overlay(qmlEngine_);
    OwnerCallbacks owner;
    overlay.showListening();
    QCOMPARE(overlay.panel()->opacity(), 0.0);  // fading in
    // Taken in the listening state and used again for the answer: the same window has to grow from
    // 320 by 88 to the card's size, not be replaced by another.
    const auto window = windowOf(overlay.panel());
    QTRY_COMPARE_WITH_TIMEOUT(holder_.display.geometry(window), expectedTopCenter(QSize(320, 88), 16), kTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(overlay.panel()->opacity(), 1.0, kTimeout);
    QVERIFY(holder_.hasFocus());

    overlay.showProcessing();
    QCOMPARE(overlay.model()->stateCase(), AssistantOverlayModel::Listening);
    QTRY_COMPARE(overlay.model()->stateCase(), AssistantOverlayModel::Processing);

    overlay.showResult(displayAnswer(text, std::nullopt), owner.onDismiss(), owner.onFeedback());
    QTRY_VERIFY_WITH_TIMEOUT(overlay.dismissMonitorsArmed(), kTimeout);
    const int fitting = qCeil(overlay.panel()->fittingSize().height());
    const int height = minimumHeight ? 120 : fitting;
    // A fitting height of 97 passes only in the short row and gives a window of 120; one of 700
    // passes only in the tall row and is used as it is. Exactly 120 fails in both.
    QVERIFY2(minimumHeight ? fitting < 120 : fitting > 120, qPrintable(QString::number(fitting)));
    QTRY_COMPARE_WITH_TIMEOUT(holder_.display.geometry(window), expectedTopCenter(QSize(444, height), 16), kTimeout);
    QVERIFY(holder_.hasFocus());
    QCOMPARE(holder_.display.clientWindowsNamed(QStringLiteral("Murmurine assistant")).size(), 1);
  }

  // Escape pressed in another application dismisses the answer once; other
  // keys, wheel turns and middle clicks do not.
  void escapeDismissesTheAnswer() {
    AssistantOverlay overlay(qmlEngine_);
    OwnerCallbacks owner;
    showAnswer(overlay, owner, displayAnswer(QStringLiteral("Done.")));
    const auto window = windowOf(overlay.panel());
    const QPoint outside(40, 700);

    QVERIFY(holder_.display.tapKey(XK_a));
    QVERIFY(holder_.display.tapKey(XK_Return));
    // In X numbering 2 is the middle button and 4 a wheel step up. Both land outside the panel, so
    // it is the button alone that keeps them from dismissing the answer.
    holder_.display.click(outside, 2);
    holder_.display.click(outside, 4);
    // Without this the count could be 0 merely because the events had not arrived yet.
    QVERIFY(inputSettled());
    QVERIFY(overlay.panel());
    QCOMPARE(owner.dismissed, 0);

    QVERIFY(holder_.display.tapKey(XK_Escape));
    QTRY_COMPARE_WITH_TIMEOUT(owner.dismissed, 1, kTimeout);
    QVERIFY(!overlay.panel());
    QVERIFY(!overlay.dismissMonitorsArmed());
    QVERIFY(holder_.hasFocus());
    QTRY_VERIFY_WITH_TIMEOUT(!holder_.display.exists(window), kTimeout);

    // The watch must be gone along with the panel, so a second Escape leaves the count at 1.
    QVERIFY(holder_.display.tapKey(XK_Escape));
    QVERIFY(inputSettled());
    QCOMPARE(owner.dismissed, 1);
  }

  // Clicks in the panel keep it (and the focus where it was); a click in
  // another application dismisses it.
  void outsideClickDismissesTheAnswer() {
    AssistantOverlay overlay(qmlEngine_);
    OwnerCallbacks owner;
    showAnswer(overlay, owner, displayAnswer(QStringLiteral("Your next meeting is at 4 pm.")));

    // The left and then the right button, on two different items inside the panel. Outside it the
    // right button dismisses, as the click further down shows.
    holder_.display.click(screenCentreOf(overlay.panel(), "displayText"), 1);
    holder_.display.click(screenCentreOf(overlay.panel(), "accentBar"), 3);
    QVERIFY(inputSettled());
    QVERIFY(overlay.panel());
    QCOMPARE(owner.dismissed, 0);
    QVERIFY(holder_.hasFocus());

    holder_.display.click(QPoint(1200, 700), 3);
    QTRY_COMPARE_WITH_TIMEOUT(owner.dismissed, 1, kTimeout);
    QVERIFY(!overlay.panel());
    QVERIFY(holder_.hasFocus());
  }

  // The card's feedback row reports the request id and keeps the panel; its
  // close button dismisses it.
  void cardButtonsReachTheOwner() {
    AssistantOverlay overlay(qmlEngine_);
    OwnerCallbacks owner;
    showAnswer(overlay, owner, injectAnswer());

    const QPoint feedback = screenCentreOf(overlay.panel(), "feedbackRow");
    holder_.display.click(feedback, 1);
    QTRY_COMPARE_WITH_TIMEOUT(owner.feedback, QStringList{QStringLiteral("req-8")}, kTimeout);
    // The row has to stay usable after its first report, so a second click at the same point must
    // reach the owner again.
    holder_.display.click(feedback, 1);
    QTRY_COMPARE_WITH_TIMEOUT(owner.feedback.size(), 2, kTimeout);
    QVERIFY(overlay.panel());
    QVERIFY(holder_.hasFocus());

    holder_.display.click(screenCentreOf(overlay.panel(), "closeButton"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(owner.dismissed, 1, kTimeout);
    QVERIFY(!overlay.panel());
    QVERIFY(holder_.hasFocus());
  }

  // The owner's close fades the panel out and releases it without calling
  // the dismiss callback.
  void closePanelReleasesTheWindow() {
    AssistantOverlay overlay(qmlEngine_);
    OwnerCallbacks owner;
    showAnswer(overlay, owner, preferenceAnswer());
    QPointer<FloatingPanel> panel = overlay.panel();
    const auto window = windowOf(panel);
    // Read before closing, since the fade-out moves the panel.
    const int top = holder_.display.geometry(window).y();

    const TopWhenHidden lastTop(panel);
    overlay.closePanel();
    QVERIFY(!overlay.panel());
    QVERIFY(!overlay.dismissMonitorsArmed());
    QVERIFY(panel);  // still fading out
    QTRY_VERIFY_WITH_TIMEOUT(panel.isNull(), kTimeout);
    // The panel slides up by 8 while it fades: one resting at y = 16 is hidden at y = 8.
    QCOMPARE(lastTop.top, top - 8);
    QTRY_VERIFY_WITH_TIMEOUT(!holder_.display.exists(window), kTimeout);
    QCOMPARE(owner.dismissed, 0);

    // Nothing is armed any more: Escape reaches nobody.
    QVERIFY(holder_.display.tapKey(XK_Escape));
    QVERIFY(inputSettled());
    QCOMPARE(owner.dismissed, 0);
  }

  // A second answer keeps one watch and its own callbacks; a new request
  // over a shown answer keeps the wide frame and the watch.
  void laterAnswersReplaceTheCallbacks() {
    AssistantOverlay overlay(qmlEngine_);
    OwnerCallbacks first;
    OwnerCallbacks second;
    showAnswer(overlay, first, displayAnswer(QStringLiteral("One")));
    overlay.showResult(injectAnswer(), second.onDismiss(), second.onFeedback());
    // The watch is armed since the first answer, so waiting for it would prove nothing here. The
    // new headline shows that the second answer is in place.
    QTRY_COMPARE(overlay.model()->answer()->headline(), QStringLiteral("Text Generated"));
    const auto window = windowOf(overlay.panel());

    overlay.showListening();
    QCOMPARE(overlay.model()->stateCase(), AssistantOverlayModel::Listening);
    QVERIFY(overlay.dismissMonitorsArmed());
    // A fresh listening panel is 320 wide; one that already shows an answer keeps 444.
    QCOMPARE(holder_.display.geometry(window).width(), 444);
    QCOMPARE(holder_.display.clientWindowsNamed(QStringLiteral("Murmurine assistant")).size(), 1);

    QVERIFY(holder_.display.tapKey(XK_Escape));
    // The key must reach the second owner although a new request has since replaced the answer on
    // the card.
    QTRY_COMPARE_WITH_TIMEOUT(second.dismissed, 1, kTimeout);
    QCOMPARE(first.dismissed, 0);
  }

  // With no panel up an answer only reaches the model; nothing watches the
  // keyboard.
  void answerWithoutPanelArmsNothing() {
    AssistantOverlay overlay(qmlEngine_);
    OwnerCallbacks owner;
    // There was no showListening(), so no panel exists. showResult() does not create one.
    overlay.showResult(displayAnswer(QStringLiteral("Late")), owner.onDismiss(), owner.onFeedback());
    QTRY_COMPARE(overlay.model()->stateCase(), AssistantOverlayModel::Result);
    QVERIFY(holder_.display.tapKey(XK_Escape));
    QVERIFY(inputSettled());
    QVERIFY(!overlay.dismissMonitorsArmed());
    QVERIFY(!overlay.panel());
    QCOMPARE(owner.dismissed, 0);
  }

  void toastIsAsWideAsItsMessage_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<bool>("minimumWidth");
    QTest::newRow("short") << QStringLiteral("Microphone busy") << true;
    QTest::newRow("long") << QStringLiteral("Network error: Could not resolve host") << false;
  }
  void toastIsAsWideAsItsMessage() {
    QFETCH(QString, raw);
    QFETCH(bool, minimumWidth);
    ErrorToastOverlay toast(qmlEngine_);
    toast.showErrorToast(raw);
    FloatingPanel* panel = toast.panel();
    QVERIFY(panel);
    const QSizeF fitting = panel->fittingSize();
    QVERIFY2(minimumWidth ? fitting.width() < 280 : fitting.width() > 280,
             qPrintable(QString::number(fitting.width())));
    // Only the width has a minimum: a fitting width of 240 gives 280, and 301.2 gives 302. The
    // height is the content's own, rounded up.
    const QSize size(minimumWidth ? 280 : qCeil(fitting.width()), qCeil(fitting.height()));
    QTRY_COMPARE_WITH_TIMEOUT(holder_.display.geometry(windowOf(panel)), expectedTopCenter(size, 16), kTimeout);
    QVERIFY(holder_.hasFocus());
  }

  void toastLeavesAfterFourSeconds() {
    ErrorToastOverlay toast(qmlEngine_);
    QElapsedTimer clock;
    // Started before the toast is shown, so the measured time includes the whole delay and cannot
    // fall short because of a late start.
    clock.start();
    toast.showErrorToast(QStringLiteral("Server error (500 Internal Server Error): "));
    QPointer<FloatingPanel> panel = toast.panel();
    const auto window = windowOf(panel);
    QVERIFY(toast.isDismissScheduled());
    // The overlay lets go of the panel first; the object and its X window follow, which is why the
    // waits below are separate.
    QTRY_VERIFY_WITH_TIMEOUT(!toast.panel(), kTimeout);
    QVERIFY2(clock.elapsed() >= ErrorToastOverlay::kAutoDismissDelayMs, qPrintable(QString::number(clock.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(panel.isNull(), kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!holder_.display.exists(window), kTimeout);
    QVERIFY(holder_.hasFocus());
  }

  void toastCloseButtonCancelsTheDismissal() {
    ErrorToastOverlay toast(qmlEngine_);
    toast.showErrorToast(QStringLiteral("Invalid dictation response from server"));
    // The click needs the button's final place, so the toast has to be fully shown first.
    QTRY_COMPARE_WITH_TIMEOUT(toast.panel()->opacity(), 1.0, kTimeout);
    holder_.display.click(screenCentreOf(toast.panel(), "closeButton"), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!toast.panel(), kTimeout);
    QVERIFY(!toast.isDismissScheduled());
    QVERIFY(holder_.hasFocus());
  }

  // A second error replaces the first toast at the same place; only the
  // second one's dismissal stays scheduled.
  void nextToastReplacesTheFirst() {
    ErrorToastOverlay toast(qmlEngine_);
    toast.showErrorToast(QStringLiteral("No speech detected"));
    QPointer<FloatingPanel> first = toast.panel();
    QTRY_COMPARE_WITH_TIMEOUT(first->opacity(), 1.0, kTimeout);
    // Read once the toast has faded in, so it is the resting place the second toast is compared
    // with.
    const int top = first->y();
    const TopWhenHidden lastTop(first);
    // The same message again: even an identical error gets a panel of its own, and the old one
    // fades out beside it.
    toast.showErrorToast(QStringLiteral("No speech detected"));
    QVERIFY(toast.panel() && toast.panel() != first);
    QCOMPARE(toast.panel()->opacity(), 0.0);  // fading in
    QCOMPARE(toast.panel()->y(), top);
    QVERIFY(toast.isDismissScheduled());
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), kTimeout);
    // The toast slides up by 6 while it fades out, so one resting at y = 16 is hidden at y = 10.
    QCOMPARE(lastTop.top, top - 6);
    QVERIFY(toast.panel());
    QTRY_COMPARE_WITH_TIMEOUT(holder_.display.clientWindowsNamed(QStringLiteral("Murmurine error")).size(), 1,
                              kTimeout);
  }

 private:
  // Shows an answer and returns with the card watched, at its final place and fully opaque, so
  // tests can aim clicks at its items. showListening() has to come first, because an answer
  // without a panel arms nothing. The target is worked out only once the watch is armed, when the
  // fitting size is that of the answer.
  void showAnswer(AssistantOverlay& overlay, OwnerCallbacks& owner, const murmurine::core::AssistantResponse& answer) {
    overlay.showListening();
    overlay.showResult(answer, owner.onDismiss(), owner.onFeedback());
    QVERIFY(QTest::qWaitFor([&] { return overlay.dismissMonitorsArmed(); }, kTimeout));
    const QRect target = expectedTopCenter(QSize(444, qMax(120, qCeil(overlay.panel()->fittingSize().height()))), 16);
    const auto window = windowOf(overlay.panel());
    QVERIFY(QTest::qWaitFor([&] { return holder_.display.geometry(window) == target; }, kTimeout));
    QVERIFY(QTest::qWaitFor([&] { return overlay.panel()->opacity() == 1.0; }, kTimeout));
  }

  // Waits until two marker keys sent after everything before them have
  // come back through a watch of the test's own, so that every earlier
  // event has reached the panels and what it queued has run.
  bool inputSettled() {
    X11RawInputMonitor witness({XK_Shift_L}, false);
    int markers = 0;
    connect(&witness, &X11RawInputMonitor::keyPressed, &witness, [&] { ++markers; });
    // The first marker proves that the earlier events were delivered. Handlers may have put off
    // work to a later turn of the event loop, and the second round trip gives it time to run. The
    // second key is sent only after the first has come back. False means that a key could not be
    // sent or did not return in time.
    for (int round = 1; round <= 2; ++round) {
      if (!holder_.display.tapKey(XK_Shift_L)) return false;
      if (!QTest::qWaitFor([&] { return markers == round; }, kTimeout)) return false;
    }
    return true;
  }

  FocusHolder holder_;
  // Outlives the overlays, which are local to the test functions and build their views with it.
  QQmlEngine qmlEngine_;  // the application's one engine, as the owner hands it to the controllers
};

QTEST_MAIN(PanelsX11Test)
#include "panels_x11_test.moc"
