/*
 * Drives the first-run flow. The views store answers through the setters and toggles,
 * canContinue() judges the current step by them, and advance() reports the step and moves on.
 * Dictated texts and assistant answers come in through AppState's change signals and go out as
 * this object's own signals. The step and the shown flag together decide, in applyShortcutRule(),
 * whether AppState counts the onboarding as active. Without an AppState the steps still advance,
 * but nothing is reported.
 */
#include "onboarding/onboarding_controller.h"

#include <QVariantMap>

#include "core/engine/analytics.h"
#include "onboarding/assistant_response_text.h"

namespace murmurine::onboarding {
namespace {

// removeAll() returns how many entries it took out; zero means the text was not chosen yet, so it
// goes to the end of the list.
QStringList toggled(QStringList selection, const QString& text) {
  if (selection.removeAll(text) == 0) selection.append(text);
  return selection;
}

}  // namespace

OnboardingController::OnboardingController(QObject* parent) : QObject(parent) {}

// Releases AppState's onboarding flags even if the view never called disappear().
OnboardingController::~OnboardingController() { disappear(); }

void OnboardingController::setAppState(core::AppState* state) {
  if (appState_ == state) return;
  // Cuts the connections kept from the previous state, so that its texts and answers no longer
  // arrive here once another state is set.
  for (const QMetaObject::Connection& connection : std::as_const(stateConnections_)) disconnect(connection);
  stateConnections_.clear();
  appState_ = state;
  if (state) {
    using core::AppState;
    stateConnections_ = {
        connect(state, &AppState::onboardingTranscribedTextChanged, this, &OnboardingController::takeDictation),
        connect(state, &AppState::onboardingAssistantResponseChanged, this, &OnboardingController::takeAssistantAnswer),
        connect(state, &AppState::isProcessingChanged, this, &OnboardingController::assistantThinkingChanged),
        connect(state, &AppState::isAssistantModeChanged, this, &OnboardingController::assistantThinkingChanged),
    };
  }
  emit appStateChanged();
  // The value is computed from the state, so changing the state can change it without either of
  // the state's own signals.
  emit assistantThinkingChanged();
}

QString OnboardingController::continueLabel() const {
  switch (step_) {
    case OnboardingStep::welcome:
      return QStringLiteral("Get Started");
    case OnboardingStep::assistantMemory:
      return QStringLiteral("Start Using Murmurine");
    default:
      return QStringLiteral("Continue");
  }
}

// The survey steps need at least one choice and the key step needs a passed test; the permission
// steps do not hold the button back.
bool OnboardingController::canContinue() const {
  switch (step_) {
    case OnboardingStep::hearAbout:
      return !selectedSources_.isEmpty();
    case OnboardingStep::typingContext:
      return !selectedContexts_.isEmpty();
    case OnboardingStep::fnKeyTest:
      return fnKeyTested_;
    default:
      return true;
  }
}

void OnboardingController::setSelectedSources(const QStringList& sources) {
  if (selectedSources_ == sources) return;
  selectedSources_ = sources;
  emit selectedSourcesChanged();
  // canContinue() is computed from this list, so a setter that feeds it must announce both
  // properties or the button would keep its old look.
  emit canContinueChanged();
}

void OnboardingController::setSelectedContexts(const QStringList& contexts) {
  if (selectedContexts_ == contexts) return;
  selectedContexts_ = contexts;
  emit selectedContextsChanged();
  emit canContinueChanged();
}

void OnboardingController::setFnKeyTested(bool tested) {
  if (fnKeyTested_ == tested) return;
  fnKeyTested_ = tested;
  emit fnKeyTestedChanged();
  emit canContinueChanged();
}

void OnboardingController::setSelectedStyleLayout(const QString& layout) {
  if (selectedStyleLayout_ == layout) return;
  selectedStyleLayout_ = layout;
  emit selectedStyleLayoutChanged();
}

void OnboardingController::setRecipeText(const QString& text) {
  if (recipeText_ == text) return;
  recipeText_ = text;
  emit recipeTextChanged();
}

QStringList OnboardingController::hearAboutSources() {
  return {QStringLiteral("X (Twitter)"), QStringLiteral("TikTok"), QStringLiteral("YouTube"), QStringLiteral("Reddit"),
          QStringLiteral("Hacker News"), QStringLiteral("Google"), QStringLiteral("Friend"),  QStringLiteral("Podcast"),
          QStringLiteral("App Store"),   QStringLiteral("Other")};
}

QVariantList OnboardingController::typingContexts() {
  const auto context = [](const char* symbol, const char* label) {
    return QVariantMap{{QStringLiteral("symbol"), QString::fromLatin1(symbol)},
                       {QStringLiteral("label"), QString::fromLatin1(label)}};
  };
  return {context("message.fill", "Messages"),
          context("envelope.fill", "Email"),
          context("chevron.left.forwardslash.chevron.right", "Coding"),
          context("doc.text.fill", "Documents"),
          context("note.text", "Notes"),
          context("text.bubble.fill", "Social Media"),
          context("ellipsis.circle.fill", "Other")};
}

QStringList OnboardingController::clipItems() {
  return {QStringLiteral("maren@example.com"), QStringLiteral("murmurine.app"), QStringLiteral("(415) 555-0142")};
}

bool OnboardingController::assistantThinking() const {
  return appState_ && appState_->isProcessing() && appState_->isAssistantMode();
}

void OnboardingController::toggleSource(const QString& source) {
  setSelectedSources(toggled(selectedSources_, source));
}

void OnboardingController::toggleContext(const QString& context) {
  setSelectedContexts(toggled(selectedContexts_, context));
}

void OnboardingController::advance() {
  // The last step stays current after completion, so completed_ stops a further press from
  // reporting it twice. The canContinue() check also covers calls that do not come from an enabled
  // button.
  if (completed_ || !canContinue()) return;
  // Sent before step_ changes, so the event names the step just finished: leaving hearAbout
  // reports "hear_about" with index 1.
  track(QStringLiteral("onboarding_step_completed"),
        {{QStringLiteral("step"), analyticsName(step_)}, {QStringLiteral("step_index"), rawValue(step_)}});
  if (step_ == kLastOnboardingStep) {
    completed_ = true;
    if (appState_) appState_->setOnboardingCompleted(true);
    track(QStringLiteral("onboarding_completed"), {{QStringLiteral("total_steps"), kOnboardingStepCount}});
    return;
  }
  // The last step has returned above, so the raw value asked for is at most 14 and the optional
  // holds a step.
  step_ = *onboardingStepFromRaw(rawValue(step_) + 1);
  // Must follow the change of step_, which the rule reads: moving from fnKeyTest (6) to tryStyles
  // (7) ends the setup steps and makes the onboarding inactive.
  applyShortcutRule();
  // Cleared before stepChanged, so the next step does not start with the previous demonstration's
  // answer.
  if (appState_) appState_->clearOnboardingAssistantResponse();
  emit stepChanged();
  emit canContinueChanged();
}

void OnboardingController::appear() {
  applyShortcutRule();
  track(QStringLiteral("onboarding_started"), {{QStringLiteral("first_step"), analyticsName(step_)}});
}

// Sets the flag directly instead of through applyShortcutRule(), which would keep it on when the
// view leaves during a setup step with shown_ still true.
void OnboardingController::disappear() {
  if (!appState_) return;
  appState_->setOnboardingActive(false);
  // The display step may have left answers on their way to the floating panel.
  appState_->setOnboardingUseOverlay(false);
}

void OnboardingController::setShown(bool shown) {
  if (shown_ == shown) return;
  shown_ = shown;
  applyShortcutRule();
  emit shownChanged();
}

void OnboardingController::clearAssistantAnswer() {
  if (appState_) appState_->clearOnboardingAssistantResponse();
}

void OnboardingController::takeDictation() {
  // Needs no null check: this runs as a slot of the state that appState_ points to.
  const QString text = appState_->onboardingTranscribedText();
  if (text.isEmpty()) return;
  // The text is copied above and emptied before the emit, so the same words dictated again count
  // as a change. If the emptying signals a change itself, the check for empty text ends that
  // nested call.
  appState_->setOnboardingTranscribedText(QString());
  emit dictationArrived(text);
}

void OnboardingController::takeAssistantAnswer() {
  const std::optional<core::AssistantResponse>& answer = appState_->onboardingAssistantResponse();
  // A cleared answer holds no value and is not passed on; an answer without any text still is, as
  // an empty string.
  if (answer) emit assistantAnswered(assistantResponseText(*answer));
}

void OnboardingController::applyShortcutRule() {
  if (appState_) appState_->setOnboardingActive(shown_ && isSetupStep(step_));
}

void OnboardingController::track(const QString& name, const QVariantMap& properties) {
  // The event goes through the state's engine bridge, so without a state it is dropped, not kept
  // for later.
  if (appState_) core::trackEvent(*appState_->engineBridge(), name, properties);
}

}  // namespace murmurine::onboarding
