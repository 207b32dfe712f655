// Recording sessions: the gates behind the shortcuts, the two starts, the
// stop, the cancel and the end of an assistant request's wait on Escape.

#include <QPointer>

#include "core/engine/analytics.h"
#include "core/state/app_state.h"

namespace murmurine::core {
namespace {

const QString kRefusedStartMessage =
    QStringLiteral("Could not start recording. Check that a microphone is connected and try again.");

}  // namespace

void AppState::toggleDictation() { toggleSession(&AppState::startDictation); }

void AppState::toggleAssistant() { toggleSession(&AppState::startAssistant); }

void AppState::toggleSession(void (AppState::*start)()) {
  if (isProcessing_) return;
  // Whatever kind of recording runs, the key that toggles stops it.
  if (isRecording_) return stopRecording();
  if (mayStartSession()) (this->*start)();
}

bool AppState::beginPushToTalk() {
  if (!mayStartSession()) return false;
  startDictation();
  return true;
}

void AppState::endPushToTalk() {
  // Only a recording that runs is stopped: a release after Escape, or while a
  // result is awaited, stops nothing.
  if (isRecording_ && !isProcessing_) stopRecording();
}

bool AppState::mayStartSession() const {
  // A start whose listening state has not arrived yet is a session too.
  return dictationState_ == DictationState::Idle && !isProcessing_ && !captureLedger_.sessionOpen();
}

std::optional<platform::RunningApplication> AppState::targetApplication() {
  std::optional<platform::RunningApplication> front = workspace_.frontmostApplication();
  // Nothing is pasted into this program itself.
  if (!front || front->applicationId == workspace_.ownApplicationId()) return std::nullopt;
  return front;
}

void AppState::setSessionLanguage() {
  const QString& language = settings_.inputLanguage;
  engineBridge_.setSessionLanguage(language.isEmpty() ? std::nullopt : std::optional(language));
}

void AppState::beginSession(bool assistant) {
  previousApp_ = targetApplication();
  setIsAssistantMode(assistant);
  engineBridge_.setRequestMode(assistant ? QStringLiteral("assistant") : QStringLiteral("dictation"));
  setSessionLanguage();
  sessionStartTime_ = QDateTime::currentDateTimeUtc();
  set(partialTranscription_, QString(), &AppState::partialTranscriptionChanged);
  installRecordingEscMonitors();
}

void AppState::startDictation() {
  beginSession(false);
  set(lastTranscription_, QString(), &AppState::lastTranscriptionChanged);
  recordingOverlay_.showPill();
  const std::optional<QByteArray> screenshot = settings_.screenCaptureEnabled ? captureScreenshot() : std::nullopt;
  const std::optional<QString> clipboard = workspace_.clipboardText();
  if (!startCapture(screenshot, clipboard, std::nullopt)) return;
  trackEvent(engineBridge_, QStringLiteral("dictation_started"),
             {{QStringLiteral("mode"), QStringLiteral("dictation")},
              {QStringLiteral("has_screenshot"), screenshot.has_value()},
              {QStringLiteral("has_clipboard"), clipboard && !clipboard->isEmpty()}});
}

void AppState::startAssistant() {
  beginSession(true);
  assistantOverlay_.showListening();
  const std::optional<QByteArray> screenshot = captureScreenshot();
  const std::optional<QString> selectedText = sessionContext_.captureSessionContext().selectedText;
  if (!startCapture(screenshot, std::nullopt, selectedText)) return;
  trackEvent(engineBridge_, QStringLiteral("assistant_invoked"),
             {{QStringLiteral("has_selected_text"), selectedText && !selectedText->isEmpty()}});
}

bool AppState::startCapture(const std::optional<QByteArray>& screenshot, const std::optional<QString>& clipboard,
                            const std::optional<QString>& selectedText) {
  // Without an engine the session runs on the screen only, as it always has.
  if (engineBridge_.hasEngine()) {
    // A stop still on its way reaches the engine first, so that its capture
    // is no longer listening when this one starts.
    stopQueue_.waitForDone();
    const std::optional<CaptureLedger::CaptureId> capture =
        engineBridge_.startCapture(screenshot.value_or(QByteArray()), clipboard, selectedText);
    if (!capture) {
      endRefusedStart();
      return false;
    }
    captureLedger_.sessionStarted(*capture);
  }
  // The cue sounds once the microphone is open, so it never promises a
  // recording that did not start.
  soundManager_.playStartCue();
  return true;
}

void AppState::endRefusedStart() {
  removeRecordingEscMonitors();
  takeSessionOffScreen();
  errorToast_.showErrorToast(kRefusedStartMessage);
}

std::optional<QByteArray> AppState::captureScreenshot() {
  if (!previousApp_) return std::nullopt;
  return workspace_.windowScreenshotJpeg(*previousApp_);
}

void AppState::stopRecording() {
  removeRecordingEscMonitors();
  soundManager_.playStopCue();
  setIsProcessing(true);
  if (isAssistantMode_) {
    assistantOverlay_.showProcessing();
    installProcessingEscMonitors();
  } else {
    recordingOverlay_.setPillProcessing();
  }
  if (previousApp_ && !workspace_.isTerminated(*previousApp_)) workspace_.activate(*previousApp_);
  // The main thread never waits for the engine's stop.
  stopQueue_.start([bridge = &engineBridge_] { bridge->stopCapture(); });
}

void AppState::cancelRecording() {
  if (!isRecording_) return;
  removeRecordingEscMonitors();
  soundManager_.playStopCue();
  setIsProcessing(false);
  takeSessionOffScreen();
  engineBridge_.cancelCapture();
}

void AppState::finishProcessing() {
  removeProcessingEscMonitors();
  // Its answer and its end still come, but they must not touch a later session.
  captureLedger_.abandonSession();
  takeSessionOffScreen();
  setIsProcessing(false);
  setIsRecording(false);
  setDictationState(DictationState::Idle);
}

void AppState::takeSessionOffScreen() {
  if (isAssistantMode_) {
    assistantOverlay_.closePanel();
  } else {
    hidePill();
  }
  setIsAssistantMode(false);
  previousApp_.reset();
  sessionStartTime_.reset();
}

void AppState::installRecordingEscMonitors() {
  if (recordingEscWatch_) return;
  recordingEscWatch_ = escapeKeys_.watchEscape([self = QPointer(this)] {
    if (self) self->cancelRecording();
  });
}

void AppState::installProcessingEscMonitors() {
  if (processingEscWatch_) return;
  processingEscWatch_ = escapeKeys_.watchEscape([self = QPointer(this)] {
    if (self) self->finishProcessing();
  });
}

}  // namespace murmurine::core
