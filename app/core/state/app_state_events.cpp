// The handling of every engine event, on the main thread in the engine's order.

#include "core/engine/analytics.h"
#include "core/state/app_state.h"
#include "core/state/error_kind.h"

namespace murmurine::core {

// Routes each engine event by its kind, either to a handler method or straight into one property
// together with that property's change signal. Results, errors and answers are checked against
// captureLedger_ first, so a late one from an abandoned capture cannot disturb the session that
// followed it. Live text, level and spectrum go to the property and also to the panel that
// showingPanelModel picks. State changes drive the recording and processing flags, which the
// shortcut gates read before they start or stop anything.
void AppState::handleEngineEvent(const VoiceEngineEvent& event) {
  using Kind = VoiceEngineEvent::Kind;
  const QString& text = event.text;
  switch (event.kind) {
    case Kind::StateChanged:
      return handleStateChanged(event.state, event.capture);
    case Kind::PartialTranscription:
      set(partialTranscription_, text, &AppState::partialTranscriptionChanged);
      return showingPanelModel().setPartialText(text);
    case Kind::FinalTranscription:
      // The result of a capture the user gave up on is never shown or pasted:
      // a newer session may own the screen and the target now.
      if (captureLedger_.isAbandoned(event.capture)) return;
      return handleFinalTranscription(text);
    case Kind::AudioLevel:
      set(audioLevel_, event.level, &AppState::audioLevelChanged);
      return showingPanelModel().setAudioLevel(event.level);
    case Kind::AudioSpectrum:
      set(spectrumData_, event.bands, &AppState::spectrumDataChanged);
      return showingPanelModel().setSpectrumData(event.bands);
    case Kind::Error:
      if (captureLedger_.isAbandoned(event.capture)) return;
      return handleEngineError(text);
    case Kind::AssistantResponse:
      // An abandoned answer still counts in the local statistics, unlike an abandoned
      // transcription or error, which is dropped whole.
      if (captureLedger_.isAbandoned(event.capture)) return countAbandonedAnswer(text);
      return handleAssistantResponse(text);
    case Kind::AuthSuccess:
      return handleAuthSuccess(text);
    case Kind::AuthFailure:
      setOptional(authError_, text, &AppState::authErrorChanged);
      return set(authIsLoading_, false, &AppState::authIsLoadingChanged);
    case Kind::ClaimsRefreshed:
      return handleClaimsRefreshed(text);
    case Kind::DictionaryLoaded:
      return handleDictionaryLoaded(text);
    case Kind::DictionaryEntryAdded:
      return handleDictionaryEntryAdded(text);
    case Kind::DictionaryEntryDeleted:
      // Here the text is the identity of the deleted entry, not a message or a payload to decode.
      dictionaryEntries_.removeAllWithIdentity(text);
      return;
    case Kind::DictionaryError:
      return setOptional(dictionaryError_, text, &AppState::dictionaryErrorChanged);
    case Kind::HistoryLoaded:
      return handleHistoryLoaded(text);
    case Kind::HistoryError:
      return setOptional(serverHistoryError_, text, &AppState::serverHistoryErrorChanged);
    case Kind::PreferencesLoaded:
      return handlePreferencesLoaded(text);
    case Kind::PreferenceSaved:
      return handlePreferenceSaved(text);
    case Kind::PreferenceDeleted:
      userPreferences_.removeAllWithIdentity(text);
      return;
    case Kind::PreferenceToggled:
      return handlePreferenceToggled(text);
    case Kind::PreferencesError:
      return setOptional(preferencesError_, text, &AppState::preferencesErrorChanged);
    case Kind::ActionsLoaded:
      return handleActionsLoaded(text);
    case Kind::ActionsError:
      return setOptional(actionsError_, text, &AppState::actionsErrorChanged);
    case Kind::FeedbackError:
      return setOptional(feedbackError_, text, &AppState::feedbackErrorChanged);
    case Kind::VocabLoaded:
      return handleVocabLoaded(text);
    case Kind::VocabEntryAdded:
      return handleVocabEntryAdded(text);
    case Kind::VocabEntryDeleted:
      vocabEntries_.removeAllWithIdentity(text);
      return;
    case Kind::VocabError:
      return setOptional(vocabError_, text, &AppState::vocabErrorChanged);
    case Kind::StatsLoaded:
      return handleStatsLoaded(text);
    case Kind::DailyStatsLoaded:
      return handleDailyStatsLoaded(text);
    case Kind::StatsError:
      setOptional(statsError_, text, &AppState::statsErrorChanged);
      // A failed load ends the loading state too, otherwise it would stay on after the error is
      // shown.
      return set(statsIsLoading_, false, &AppState::statsIsLoadingChanged);
    case Kind::AuthSessionExpired:
      return handleSessionExpired();
    case Kind::LoggedOut:
      // The sign-out was carried out locally when it was asked for.
      return;
    case Kind::FeedbackSubmitted:
      return set(feedbackSubmitted_, true, &AppState::feedbackSubmittedChanged);
  }
}

void AppState::handleStateChanged(VoiceEngineState state, CaptureLedger::CaptureId capture) {
  switch (state) {
    case VoiceEngineState::Listening:
      captureLedger_.sessionStarted(capture);
      setDictationState(DictationState::Listening);
      setIsRecording(true);
      return setIsProcessing(false);
    case VoiceEngineState::Processing:
      // A late processing state from an earlier capture must not switch off the recording flag of
      // the session now running.
      if (!captureLedger_.isSessionCapture(capture)) return;
      // Processing goes on before recording goes off, so the two flags are never both false in
      // between, which would look like no session at all.
      setIsProcessing(true);
      return setIsRecording(false);
    case VoiceEngineState::Idle: {
      // When the ledger does not accept this end, nothing below runs, and the pill, Escape watch
      // and flags of a later session stay as they are.
      if (!captureLedger_.captureEnded(capture)) return;
      removeRecordingEscMonitors();
      // An assistant request that ended without an answer (too short, no
      // speech) gets no result event: its idle ends the processing phase.
      if (isAssistantMode_ && isProcessing_) finishProcessing();
      hidePill();
      setDictationState(DictationState::Idle);
      setIsRecording(false);
      return setIsProcessing(false);
    }
    case VoiceEngineState::Error:
      // Only the pill and the flags are reset here. The message, the toast and the closing of the
      // assistant panel belong to handleEngineError, which runs on the separate error event.
      hidePill();
      setIsProcessing(false);
      setIsRecording(false);
      return setDictationState(DictationState::Idle);
  }
}

void AppState::handleEngineError(const QString& message) {
  // Kept in a local because the mode is cleared below, before the analytics event reports it.
  const bool wasAssistant = isAssistantMode_;
  removeProcessingEscMonitors();
  hidePill();
  if (wasAssistant) {
    assistantOverlay_.closePanel();
    setIsAssistantMode(false);
    previousApp_.reset();
  }
  // dictationState_ is not touched here. It returns to Idle with the engine's idle or error state,
  // and mayStartSession refuses a new start until then.
  setIsProcessing(false);
  // An error ends its capture's recording too ("No speech detected" comes
  // with no processing state before it).
  setIsRecording(false);
  setOptional(engineError_, message, &AppState::engineErrorChanged);
  errorToast_.showErrorToast(message);
  // Analytics gets the classified kind of the error, while the message itself goes only to the
  // property and the toast.
  trackEvent(engineBridge_, QStringLiteral("dictation_failed"),
             {{QStringLiteral("mode"), wasAssistant ? QStringLiteral("assistant") : QStringLiteral("dictation")},
              {QStringLiteral("error_kind"), classifyErrorKind(message)}});
}

void AppState::hidePill() { recordingOverlay_.hidePill(); }

// The choice is made anew on each call from isAssistantMode_, so beginSession has to set the mode
// before live events arrive. Once the mode is cleared, updates go to the pill's model. Both models
// are dereferenced without a check and must exist by then.
ui::LiveAudioModel& AppState::showingPanelModel() {
  if (isAssistantMode_) return *assistantOverlay_.model();
  return *recordingOverlay_.pillModel();
}

}  // namespace murmurine::core
