// The first-run flow's rules over AppState on the fake engine: when the main
// button may advance, what each step tells AppState, what analytics hears and
// in which order, and what happens to results no step takes.

#include "onboarding/onboarding_controller.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include "app_state_rig.h"
#include "fake_engine.h"

using murmurine::core::AppState;
using murmurine::core::VoiceEngineEvent;
using murmurine::core::testing::AppStateRig;
using murmurine::onboarding::OnboardingController;
using murmurine::testing::EngineCall;
namespace fake = murmurine::testing::fake_engine;

namespace {

// Two events are equal only when the name and the whole property object match, so a missing or
// extra property fails a QCOMPARE.
struct Event {
  QString name;
  QJsonObject properties;

  bool operator==(const Event&) const = default;
};

// The analytics events the engine received, in order.
QList<Event> events() {
  QList<Event> found;
  for (const EngineCall& call : fake::calls()) {
    if (call.function != "voice_analytics_capture") continue;
    // An argument that was not given reads as empty text, which parses to no document and so to an
    // empty property object.
    const QByteArray json = QByteArray::fromStdString(call.arguments.at(1).value_or(""));
    found.append({QString::fromStdString(call.arguments.at(0).value_or("")), QJsonDocument::fromJson(json).object()});
  }
  return found;
}

// The event that a press of the main button reports for the step it leaves. `index` counts from
// zero like stepValue(), so "welcome" goes with 0 and "assistant_memory" with 14.
Event stepCompleted(const QString& step, int index) {
  return {QStringLiteral("onboarding_step_completed"), QJsonObject{{"step", step}, {"step_index", index}}};
}

// What holds the main button back on a step.
enum class Gate { none, sources, contexts, fnKey };

// Lets the button of the current step advance.
void openGate(OnboardingController& flow, Gate gate) {
  // Sources and contexts are toggles: a second call on the same step takes the answer back and
  // closes the gate again, so call this once per step.
  switch (gate) {
    case Gate::sources:
      return flow.toggleSource(QStringLiteral("Podcast"));
    case Gate::contexts:
      return flow.toggleContext(QStringLiteral("Coding"));
    case Gate::fnKey:
      return flow.setFnKeyTested(true);
    case Gate::none:
      return;
  }
}

// The step numbers are row positions in eachStep_data: 1 is hear_about, 2 typing_context and 6
// fn_key_test. Moving a step there means changing them here too.
Gate gateOf(int step) {
  switch (step) {
    case 1:
      return Gate::sources;
    case 2:
      return Gate::contexts;
    case 6:
      return Gate::fnKey;
    default:
      return Gate::none;
  }
}

// Presses the button until `step` is current, answering what each step asks.
void advanceTo(OnboardingController& flow, int step) {
  // Opens the gates of the steps it passes but not that of `step`, which is still closed on
  // arrival. Does nothing when the flow is already at or past `step`. `step` must not exceed 14:
  // the flow stays there, and the loop would not end.
  while (flow.stepValue() < step) {
    openGate(flow, gateOf(flow.stepValue()));
    flow.advance();
  }
}

// The answer's JSON travels as the event's text. The test hands it straight to
// AppState::handleEngineEvent instead of raising it through the fake engine.
VoiceEngineEvent assistantAnswer(const QString& json) {
  VoiceEngineEvent event{VoiceEngineEvent::Kind::AssistantResponse};
  event.text = json;
  return event;
}

}  // namespace

Q_DECLARE_METATYPE(Gate)

class OnboardingControllerTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    fake::clearCalls();
    fake::setCreateReturnsNull(false);
    rig_ = std::make_unique<AppStateRig>();
    state_ = &rig_->start(false);
    // Starting the rig can record engine calls of its own; dropping them leaves events() with what
    // the test causes.
    fake::clearCalls();
  }
  void cleanup() {
    // state_ is borrowed from the rig, so it is cleared before the rig goes. The controllers are
    // locals of the tests, so their destructors have already run on a living AppState.
    state_ = nullptr;
    rig_.reset();
  }

  void eachStep_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("label");
    QTest::addColumn<Gate>("gate");
    QTest::addColumn<bool>("shortcutsRest");
    const QString next = QStringLiteral("Continue");
    // A row's position is its step value, so the order here is the order of the flow.
    const QList<std::tuple<QString, QString, Gate>> steps{
        {"welcome", "WelcomeStepView", Gate::none},
        {"hear_about", "HearAboutStepView", Gate::sources},
        {"typing_context", "TypingContextStepView", Gate::contexts},
        {"accessibility", "AccessibilityStepView", Gate::none},
        {"microphone", "MicrophoneStepView", Gate::none},
        {"screen_recording", "ScreenRecordingStepView", Gate::none},
        {"fn_key_test", "FnKeyTestStepView", Gate::fnKey},
        {"try_styles", "TryStylesStepView", Gate::none},
        {"speech_cleaning", "SpeechCleaningStepView", Gate::none},
        {"mistake_fixing", "MistakeFixingStepView", Gate::none},
        {"actions_clipboard", "ActionsClipboardStepView", Gate::none},
        {"assistant_display", "AssistantDisplayStepView", Gate::none},
        {"assistant_slack_reply", "AssistantSlackReplyStepView", Gate::none},
        {"assistant_recipe", "AssistantRecipeStepView", Gate::none},
        {"assistant_memory", "AssistantMemoryStepView", Gate::none},
    };
    for (int step = 0; step < int(steps.size()); ++step) {
      const auto& [name, view, gate] = steps[step];
      const QString label = step == 0    ? QStringLiteral("Get Started")
                            : step == 14 ? QStringLiteral("Start Using Murmurine")
                                         : next;
      // Steps 0 to 6 are the setup steps, where the shortcuts rest; from 7, try_styles, on they
      // act so that the user can dictate.
      QTest::newRow(qPrintable(name)) << step << name << view << label << gate << (step < 7);
    }
  }
  // The table of the steps: names, header number, button text, what holds
  // the button back, and whether the global shortcuts rest.
  void eachStep() {
    QFETCH(int, step);
    QFETCH(QString, name);
    QFETCH(QString, view);
    QFETCH(QString, label);
    QFETCH(Gate, gate);
    QFETCH(bool, shortcutsRest);
    OnboardingController flow;
    flow.setAppState(state_);
    flow.appear();
    advanceTo(flow, step);
    QCOMPARE(flow.stepValue(), step);
    QCOMPARE(flow.stepViewName(), view);
    QCOMPARE(flow.continueLabel(), label);
    QCOMPARE(flow.numbered(), step != 0);
    QCOMPARE(state_->onboardingActive(), shortcutsRest);

    // Counted after appear() and the passed steps have reported, so the event of the coming press
    // stands at index `sent`. value() gives an empty Event when none was sent, which fails the
    // comparison instead of ending the program.
    const qsizetype sent = events().size();
    if (gate != Gate::none) {
      // Held back: a press does nothing at all.
      QVERIFY(!flow.canContinue());
      flow.advance();
      QCOMPARE(flow.stepValue(), step);
      QCOMPARE(events().size(), sent);
      QSignalSpy gateChanges(&flow, &OnboardingController::canContinueChanged);
      openGate(flow, gate);
      QVERIFY(gateChanges.count() > 0);
    }
    QVERIFY(flow.canContinue());
    flow.advance();
    QCOMPARE(events().value(sent), stepCompleted(name, step));
    QCOMPARE(flow.stepValue(), std::min(step + 1, 14));
  }

  void theLastAnswerTakenBackHoldsTheButtonAgain() {
    OnboardingController flow;
    flow.setAppState(state_);
    advanceTo(flow, 1);
    // Answers are compared by case, so "Other" and "other" are two entries. With the first and
    // "Hacker News" removed, one is left and the button still works; removing that one empties the
    // list and holds the button back.
    flow.toggleSource(QStringLiteral("Other"));
    flow.toggleSource(QStringLiteral("other"));
    flow.toggleSource(QStringLiteral("Hacker News"));
    QCOMPARE(flow.selectedSources(), QStringList({"Other", "other", "Hacker News"}));
    flow.toggleSource(QStringLiteral("Other"));
    flow.toggleSource(QStringLiteral("Hacker News"));
    QVERIFY(flow.canContinue());
    flow.toggleSource(QStringLiteral("other"));
    QVERIFY(!flow.canContinue());

    flow.toggleSource(QStringLiteral("Friend"));
    flow.advance();
    flow.toggleContext(QStringLiteral("Email"));
    QVERIFY(flow.canContinue());
    flow.toggleContext(QStringLiteral("Email"));
    QVERIFY(!flow.canContinue());
    // The answers of a question already passed stay as they were.
    QCOMPARE(flow.selectedSources(), QStringList({"Friend"}));
  }

  void startingReportsTheStepOnScreenAndAppliesItsShortcutRule() {
    OnboardingController flow;
    flow.setAppState(state_);
    flow.appear();
    QCOMPARE(events(), QList<Event>({{"onboarding_started", QJsonObject{{"first_step", "welcome"}}}}));
    QVERIFY(state_->onboardingActive());

    advanceTo(flow, 7);
    // Step 7 has already let the shortcuts act, so the flag is forced on to show that appear()
    // itself sets it by the current step.
    state_->setOnboardingActive(true);
    fake::clearCalls();
    flow.appear();
    QVERIFY(!state_->onboardingActive());
    QCOMPARE(events(), QList<Event>({{"onboarding_started", QJsonObject{{"first_step", "try_styles"}}}}));
  }

  void goingAwayLetsTheShortcutsActAndAnswersGoToThePanelAgain() {
    OnboardingController shown;
    shown.setAppState(state_);
    shown.appear();
    advanceTo(shown, 11);
    // On step 11 the shortcuts already act, so here the overlay flag is what disappear() has to
    // change. The second half stops on step 3, where both flags are set and the destructor has to
    // clear them.
    state_->setOnboardingUseOverlay(true);
    shown.disappear();
    QVERIFY(!state_->onboardingActive());
    QVERIFY(!state_->onboardingUseOverlay());

    // Destroyed on a setup step without its disappear handler.
    auto leftEarly = std::make_unique<OnboardingController>();
    leftEarly->setAppState(state_);
    leftEarly->appear();
    advanceTo(*leftEarly, 3);
    QVERIFY(state_->onboardingActive());
    state_->setOnboardingUseOverlay(true);
    leftEarly.reset();
    QVERIFY(!state_->onboardingActive());
    QVERIFY(!state_->onboardingUseOverlay());
  }

  void theHoldLastsOnlyWhileTheViewIsOnScreen() {
    OnboardingController flow;
    flow.setAppState(state_);
    flow.appear();
    advanceTo(flow, 3);
    QVERIFY(state_->onboardingActive());
    // The window is closed (hidden, the view kept): every key works again.
    flow.setShown(false);
    QVERIFY(!state_->onboardingActive());
    QCOMPARE(flow.stepValue(), 3);
    flow.setShown(true);
    QVERIFY(state_->onboardingActive());
    QCOMPARE(flow.stepValue(), 3);
    // A demonstration step never holds the keys, on screen or not.
    advanceTo(flow, 7);
    flow.setShown(false);
    flow.setShown(true);
    QVERIFY(!state_->onboardingActive());
  }

  void aChangeOfStepDropsTheWaitingAnswer() {
    OnboardingController flow;
    flow.setAppState(state_);
    advanceTo(flow, 8);
    QSignalSpy answers(&flow, &OnboardingController::assistantAnswered);
    // Handled on the spot: the answer is announced with the display content taken out of the JSON,
    // yet it stays in AppState until the step changes.
    state_->handleEngineEvent(
        assistantAnswer(QStringLiteral(R"({"intent":"display","display":{"content":"**hi**"}})")));
    QVERIFY(state_->onboardingAssistantResponse());
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.at(0).at(0).toString(), QStringLiteral("**hi**"));

    flow.advance();
    QCOMPARE(flow.stepValue(), 9);
    QVERIFY(!state_->onboardingAssistantResponse());
    QCOMPARE(answers.count(), 1);  // the emptying is no answer
  }

  void aDictationIsTakenOnEveryStepEvenWhereNoneIsShown() {
    OnboardingController flow;
    flow.setAppState(state_);
    advanceTo(flow, 2);
    QSignalSpy dictations(&flow, &OnboardingController::dictationArrived);
    // The same words twice: the flow empties the text after each arrival, so the repeat arrives as
    // a new dictation.
    for (int i = 0; i < 2; ++i) {
      state_->setOnboardingTranscribedText(QStringLiteral("same words"));
      QCOMPARE(state_->onboardingTranscribedText(), QString());
    }
    QCOMPARE(dictations.count(), 2);
    QCOMPARE(dictations.at(1).at(0).toString(), QStringLiteral("same words"));
  }

  void theLastPressCompletesOnceInOrder() {
    OnboardingController flow;
    flow.setAppState(state_);
    advanceTo(flow, 14);
    fake::clearCalls();
    QList<Event> sentBeforeTheFlag;
    // Copies the events at the moment the flag changes. As the copy holds only the step's
    // completion, onboarding_completed must be sent after that change.
    connect(state_, &AppState::onboardingCompletedChanged, this, [&] { sentBeforeTheFlag = events(); });
    QSignalSpy stepChanges(&flow, &OnboardingController::stepChanged);

    flow.advance();
    // The second press finds the onboarding complete and must send nothing. total_steps is the
    // count, 15, while the last index is 14.
    flow.advance();

    const QList<Event> completedStep{stepCompleted(QStringLiteral("assistant_memory"), 14)};
    QCOMPARE(sentBeforeTheFlag, completedStep);
    QCOMPARE(events(), completedStep + QList<Event>({{"onboarding_completed", QJsonObject{{"total_steps", 15}}}}));
    QVERIFY(state_->onboardingCompleted());
    QCOMPARE(rig_->userDefaults.value(AppState::kOnboardingCompletedKey.toString()).toBool(), true);
    QCOMPARE(flow.stepValue(), 14);
    QCOMPARE(stepChanges.count(), 0);
  }

 private:
  std::unique_ptr<AppStateRig> rig_;
  AppState* state_ = nullptr;
};

QTEST_MAIN(OnboardingControllerTest)
#include "onboarding_controller_test.moc"
