/*
 * Text rules for the mock editors: "Hi" and "there" give "Hi there", and an empty dictation adds
 * no space.
 */
#include "onboarding/dictation/dictation_demo.h"

namespace murmurine::onboarding {

QString appendTranscription(const QString& editorText, const QString& dictated) {
  if (dictated.isEmpty()) return editorText;
  if (editorText.isEmpty()) return dictated;
  return editorText + QLatin1Char(' ') + dictated;
}

QString messageToSend(const QString& fieldText) { return fieldText.trimmed(); }

}  // namespace murmurine::onboarding
