/*
 * Maps each first-run step to its view type and analytics name through one table indexed by the
 * raw value, and turns a number back into a step.
 */
#include "onboarding/onboarding_step.h"

#include <array>

namespace murmurine::onboarding {
namespace {

// A new step needs a row at its own position: std::array would fill a missing last row with null
// pointers and still compile.
struct StepNames {
  const char* view;
  const char* analytics;
};

// In step order.
constexpr std::array<StepNames, kOnboardingStepCount> kNames{{
    {"WelcomeStepView", "welcome"},
    {"HearAboutStepView", "hear_about"},
    {"TypingContextStepView", "typing_context"},
    {"AccessibilityStepView", "accessibility"},
    {"MicrophoneStepView", "microphone"},
    {"ScreenRecordingStepView", "screen_recording"},
    {"FnKeyTestStepView", "fn_key_test"},
    {"TryStylesStepView", "try_styles"},
    {"SpeechCleaningStepView", "speech_cleaning"},
    {"MistakeFixingStepView", "mistake_fixing"},
    {"ActionsClipboardStepView", "actions_clipboard"},
    {"AssistantDisplayStepView", "assistant_display"},
    {"AssistantSlackReplyStepView", "assistant_slack_reply"},
    {"AssistantRecipeStepView", "assistant_recipe"},
    {"AssistantMemoryStepView", "assistant_memory"},
}};

}  // namespace

// The range is checked before the cast, since the name lookups index the table unchecked: 14 gives
// assistantMemory, while -1 and 15 give nothing.
std::optional<OnboardingStep> onboardingStepFromRaw(int raw) {
  if (raw < 0 || raw >= kOnboardingStepCount) return std::nullopt;
  return static_cast<OnboardingStep>(raw);
}

QString analyticsName(OnboardingStep step) { return QString::fromLatin1(kNames[rawValue(step)].analytics); }

QString viewTypeName(OnboardingStep step) { return QString::fromLatin1(kNames[rawValue(step)].view); }

}  // namespace murmurine::onboarding
