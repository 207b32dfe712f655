// What a finished session brings back: the dictation's text pasted and
// recorded, the assistant's answer acted on by its intent.

#include <QTextStream>
#include <cmath>

#include "core/engine/analytics.h"
#include "core/state/app_state.h"
#include "core/state/local_stats.h"

namespace murmurine::core {
namespace {

// Ends a session by delivering its result: a dictation is pasted and then recorded, and an
// assistant answer is decoded and handled by its intent. The handlers first clear the processing
// state and move the start time, and where needed the paste target, out of the session fields, so
// a new session can fill them while a paste is still pending. Paste and panel callbacks run later
// and hold a QPointer, doing nothing to an AppState that is gone. Both paths finish in the local
// statistics helpers at the end.
const QString kPasteFailedMessage = QStringLiteral(
    "The text is on the clipboard: it could not be pasted into the window you dictated into. Paste it by hand.");

// NaN and infinity become 0, because llround has no defined result for them. Other values round to
// the nearest millisecond, so 1.2346 seconds gives 1235.
qint64 durationMs(double seconds) { return std::isfinite(seconds) ? std::llround(seconds * 1000) : 0; }

// A session without a start time counts as 0 seconds. The division is done in double, so 1500 ms
// gives 1.5 and not 1.
double secondsSince(const std::optional<QDateTime>& start, const QDateTime& now) {
  return start ? double(start->msecsTo(now)) / 1000 : 0;
}

// Qt::endl also flushes, so the line is written out at once.
void printLine(const QString& line) { QTextStream(stdout) << line << Qt::endl; }

}  // namespace

void AppState::handleFinalTranscription(const QString& text) {
  removeProcessingEscMonitors();
  hidePill();
  set(lastTranscription_, text, &AppState::lastTranscriptionChanged);
  set(partialTranscription_, QString(), &AppState::partialTranscriptionChanged);
  setIsProcessing(false);
  // Taking the target and start out here leaves both fields empty for the next session. If no
  // start was set, the current time stands in and the duration comes out near 0.
  const std::optional<platform::RunningApplication> target = std::exchange(previousApp_, std::nullopt);
  const QDateTime start = std::exchange(sessionStartTime_, std::nullopt).value_or(QDateTime::currentDateTimeUtc());
  // An empty result has ended the processing phase by now, but it is not pasted, recorded or
  // reported.
  if (text.isEmpty()) return;

  QString appName = target ? target->name : QString();
  if (appName.isEmpty()) appName = workspace_.ownApplicationName();
  if (appName.isEmpty()) appName = QStringLiteral("Unknown");

  const QDateTime now = QDateTime::currentDateTimeUtc();
  const double duration = secondsSince(start, now);
  std::optional<QString> bundleId = target ? target->applicationId : std::nullopt;
  if (!bundleId) bundleId = workspace_.ownApplicationId();
  // A text that never landed is no finished dictation: neither kept in the
  // history nor counted, only reported.
  const auto record = [self = QPointer(this),
                       entry = TranscriptionHistoryEntry{QUuid::createUuid(), text, now, appName, bundleId, duration},
                       duration, inOnboarding = !onboardingCompleted_](bool injectSuccess, bool landed) {
    // The paste can report after this object is destroyed. Entry, duration and onboarding flag
    // were copied when the result arrived, so later changes do not alter what is recorded.
    if (!self) return;
    const qint64 words = wordCount(entry.text);
    // The two flags differ in one case. Text shown in onboarding passes true and true, a finished
    // paste passes its outcome twice, and text left on the clipboard passes false and true, so it
    // is kept and counted though not injected.
    if (landed) {
      self->transcriptionHistory_.prepend(entry);
      self->saveHistory();
      self->recordLocalDictationStats(words, duration);
    }
    trackEvent(self->engineBridge_, QStringLiteral("dictation_completed"),
               {{QStringLiteral("mode"), QStringLiteral("dictation")},
                {QStringLiteral("duration_ms"), durationMs(duration)},
                {QStringLiteral("char_count"), characterCount(entry.text)},
                {QStringLiteral("word_count"), words},
                {QStringLiteral("inject_success"), injectSuccess},
                {QStringLiteral("in_onboarding"), inOnboarding}});
  };

  // targetApplication gives no target when this program itself is in front, so during onboarding
  // the text goes to the onboarding page instead of being pasted.
  if (!target && !onboardingCompleted_) {
    setOnboardingTranscribedText(text);
    return record(true, true);
  }
  // The return value tells only whether a paste is under way; its outcome arrives in the callback.
  // The callback holds its own copy of record, since this function may have returned by then.
  const bool pasting = textInjector_.injectText(text, target, [self = QPointer(this), record](bool pasted) {
    if (!pasted && self) self->errorToast_.showErrorToast(kPasteFailedMessage);
    record(pasted, pasted);
  });
  if (!pasting) {
    // The text is on the clipboard and the alert says so: the dictation
    // counts, the paste does not.
    emit pastePermissionMissing();
    record(false, true);
  }
}

void AppState::countAbandonedAnswer(const QString& text) {
  // Counted, never shown or pasted: a newer session may own the screen.
  if (decodeAssistantResponse(text.toUtf8())) recordLocalAssistantStats();
}

void AppState::handleAssistantResponse(const QString& text) {
  QString decodeError;
  const std::optional<AssistantResponse> answer = decodeAssistantResponse(text.toUtf8(), &decodeError);
  removeProcessingEscMonitors();
  setIsProcessing(false);
  // The engine's idle state may follow this answer. With mode and processing cleared,
  // handleStateChanged skips finishProcessing, which would close the panel showing the result.
  setIsAssistantMode(false);
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const qint64 duration = durationMs(secondsSince(std::exchange(sessionStartTime_, std::nullopt), now));
  if (!answer) {
    assistantOverlay_.closePanel();
    // The answer may hold what the user said or selected: only its size goes
    // to the log.
    printLine(QStringLiteral("[Murmurine] Failed to parse assistant response (%1 bytes): %2")
                  .arg(text.toUtf8().size())
                  .arg(decodeError));
    trackEvent(engineBridge_, QStringLiteral("assistant_failed"),
               {{QStringLiteral("reason"), QStringLiteral("parse_error")}, {QStringLiteral("duration_ms"), duration}});
    return;
  }
  // Sent before the intent is examined, so an answer with an unknown intent is reported as
  // completed too.
  trackEvent(engineBridge_, QStringLiteral("assistant_completed"),
             {{QStringLiteral("intent"), answer->intent},
              {QStringLiteral("duration_ms"), duration},
              {QStringLiteral("in_onboarding"), !onboardingCompleted_}});

  if (!onboardingCompleted_) {
    // Dropping the target means an inject answer during onboarding activates no other application.
    // Without the overlay, the answer goes to the onboarding property and handling ends here; with
    // it, the intent is handled as usual below.
    previousApp_.reset();
    if (!onboardingUseOverlay_) {
      assistantOverlay_.closePanel();
      set(onboardingAssistantResponse_, answer, &AppState::onboardingAssistantResponseChanged);
      return recordLocalAssistantStats();
    }
  }

  const QString& intent = answer->intent;
  if (intent == QLatin1String("inject")) {
    // With missing or empty text nothing is pasted, but the answer is still stored and shown
    // below.
    if (answer->inject_text && !answer->inject_text->isEmpty()) {
      const std::optional<platform::RunningApplication> target = std::exchange(previousApp_, std::nullopt);
      // The target is brought to the front before the injection starts, unless it has quit since
      // the session began.
      if (target && !workspace_.isTerminated(*target)) workspace_.activate(*target);
      textInjector_.injectText(*answer->inject_text, target, [self = QPointer(this)](bool pasted) {
        if (!pasted && self) self->errorToast_.showErrorToast(kPasteFailedMessage);
      });
    }
  } else if (intent == QLatin1String("display") || intent == QLatin1String("preference")) {
    previousApp_.reset();
  } else {
    // An unknown intent shows nothing and leaves lastAssistantResponse_ as it was, yet the request
    // still counts in the statistics.
    previousApp_.reset();
    assistantOverlay_.closePanel();
    printLine(QStringLiteral("[Murmurine] Unknown assistant intent: ") + intent);
    return recordLocalAssistantStats();
  }
  set(lastAssistantResponse_, answer, &AppState::lastAssistantResponseChanged);
  showAssistantResult(*answer);
  recordLocalAssistantStats();
}

void AppState::showAssistantResult(const AssistantResponse& response) {
  set(showAssistantOverlay_, true, &AppState::showAssistantOverlayChanged);
  // The first callback undoes what was set for the panel, clearing the visible flag and the stored
  // answer. The second sends the user's report of a wrong intent with the request id it is given.
  assistantOverlay_.showResult(
      response,
      [self = QPointer(this)] {
        if (!self) return;
        self->set(self->showAssistantOverlay_, false, &AppState::showAssistantOverlayChanged);
        self->set(self->lastAssistantResponse_, std::optional<AssistantResponse>(),
                  &AppState::lastAssistantResponseChanged);
      },
      [self = QPointer(this)](const QString& requestId) {
        if (self) self->submitFeedback(requestId, QStringLiteral("wrong_intent"));
      });
}

void AppState::recordLocalDictationStats(qint64 wordCount, double durationSeconds) {
  const LocalSessionFigures figures = dictationFigures(wordCount, durationSeconds);
  // Totals that are not loaded stay empty, so a single session is never presented as the whole
  // total. The same figures go into the current, lifetime and daily numbers.
  if (currentStats_) set(currentStats_, addDictation(*currentStats_, figures), &AppState::currentStatsChanged);
  if (lifetimeStats_) set(lifetimeStats_, addDictation(*lifetimeStats_, figures), &AppState::lifetimeStatsChanged);
  addToToday(dailyStats_, todayDateKey(), [&](DailyPoint& day) { addDictation(day, figures); });
}

void AppState::recordLocalAssistantStats() {
  if (currentStats_) set(currentStats_, addAssistantRequest(*currentStats_), &AppState::currentStatsChanged);
  if (lifetimeStats_) set(lifetimeStats_, addAssistantRequest(*lifetimeStats_), &AppState::lifetimeStatsChanged);
  // An assistant request adds no word count or duration, so unlike a dictation it needs no
  // figures.
  addToToday(dailyStats_, todayDateKey(), [](DailyPoint& day) { addAssistantRequest(day); });
}

}  // namespace murmurine::core
