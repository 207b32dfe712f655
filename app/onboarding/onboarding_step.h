#pragma once

#include <QString>
#include <optional>

namespace murmurine::onboarding {

// The fifteen steps of the first run, in their only order; the raw value is
// the position.
enum class OnboardingStep {
  welcome,
  hearAbout,
  typingContext,
  accessibility,
  microphone,
  screenRecording,
  fnKeyTest,
  tryStyles,
  speechCleaning,
  mistakeFixing,
  actionsClipboard,
  assistantDisplay,
  assistantSlackReply,
  assistantRecipe,
  assistantMemory,
};

inline constexpr int kOnboardingStepCount = 15;
inline constexpr OnboardingStep kLastOnboardingStep = OnboardingStep::assistantMemory;

inline int rawValue(OnboardingStep step) { return static_cast<int>(step); }
std::optional<OnboardingStep> onboardingStepFromRaw(int raw);

// "welcome", "hear_about", ...: the name analytics events carry.
QString analyticsName(OnboardingStep step);
// The QML type of the step's view: "WelcomeStepView", "HearAboutStepView", ...
QString viewTypeName(OnboardingStep step);
// The setup steps (welcome to the Fn-key test), where global shortcuts rest.
inline bool isSetupStep(OnboardingStep step) { return step <= OnboardingStep::fnKeyTest; }
// Every step but the welcome has a number in the progress header, equal to
// its raw value.
inline bool isNumbered(OnboardingStep step) { return step != OnboardingStep::welcome; }
inline constexpr int kNumberedStepCount = kOnboardingStepCount - 1;

}  // namespace murmurine::onboarding
