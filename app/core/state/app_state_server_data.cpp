// The user's server-side data: answers decoded into the lists the pages show,
// and the three requests AppState makes itself.

#include "core/state/app_state.h"

namespace murmurine::core {
namespace {

// Replaces the first record with the same identity; false when there is none.
template <class Record>
bool replaceByIdentity(RecordListModel<Record>& list, const Record& record) {
  // The identity comes from the new record, so a match keeps its row and only its contents change;
  // a negative row means no record matched.
  const int row = list.indexOfIdentity(RecordFields<Record>::identity(record));
  if (row < 0) return false;
  list.replaceAt(row, record);
  return true;
}

}  // namespace

// An answer that does not decode leaves the list as it was and only sets the error text, so
// entries from an earlier answer stay on the page. The vocabulary, preferences and actions
// handlers below treat such an answer the same way.
void AppState::handleDictionaryLoaded(const QString& text) {
  if (auto decoded = decodeDictionaryEntriesResponse(text.toUtf8())) {
    dictionaryEntries_.replaceAll(decoded->entries);
  } else {
    setOptional(dictionaryError_, QStringLiteral("Failed to parse dictionary entries"),
                &AppState::dictionaryErrorChanged);
  }
}

// The new entry goes to the end of the list without a reload. An answer that does not decode
// changes nothing and sets no error.
void AppState::handleDictionaryEntryAdded(const QString& text) {
  if (auto entry = decodeDictionaryEntry(text.toUtf8())) dictionaryEntries_.append(*entry);
}

void AppState::handleVocabLoaded(const QString& text) {
  if (auto decoded = decodeVocabEntriesResponse(text.toUtf8())) {
    vocabEntries_.replaceAll(decoded->entries);
  } else {
    setOptional(vocabError_, QStringLiteral("Failed to parse vocabulary entries"), &AppState::vocabErrorChanged);
  }
}

void AppState::handleVocabEntryAdded(const QString& text) {
  if (auto entry = decodeVocabEntry(text.toUtf8())) vocabEntries_.append(*entry);
}

void AppState::handleHistoryLoaded(const QString& text) {
  const std::optional<HistoryPage> page = decodeHistoryPage(text.toUtf8());
  if (!page) {
    // Returning here keeps both the list and the cursor, so a later page that does decode still
    // continues where the list ends.
    setOptional(serverHistoryError_, QStringLiteral("Failed to parse history"), &AppState::serverHistoryErrorChanged);
    return;
  }
  // A page that arrives while a cursor is kept continues the list.
  if (serverHistoryCursor_) {
    // For example, a first page finds no cursor, replaces the list and leaves its next_cursor. The
    // second page finds that cursor and is appended; if it brings no next_cursor, the page after
    // it replaces the list again.
    for (const ServerHistoryEntry& entry : page->entries) serverHistory_.append(entry);
  } else {
    serverHistory_.replaceAll(page->entries);
  }
  // This must stay after the branch, which tests the cursor left by the previous page, not the one
  // this page brings.
  serverHistoryCursor_ = page->next_cursor;
}

void AppState::handlePreferencesLoaded(const QString& text) {
  if (auto decoded = decodePreferencesResponse(text.toUtf8())) {
    userPreferences_.replaceAll(decoded->preferences);
  } else {
    setOptional(preferencesError_, QStringLiteral("Failed to parse preferences"), &AppState::preferencesErrorChanged);
  }
}

void AppState::handlePreferenceSaved(const QString& text) {
  const std::optional<UserPreference> preference = decodeUserPreference(text.toUtf8());
  // A known preference is replaced in its row and a new one is appended. The decoded value is
  // tested first, so a failed decode never reaches the dereference.
  if (preference && !replaceByIdentity(userPreferences_, *preference)) userPreferences_.append(*preference);
}

void AppState::handlePreferenceToggled(const QString& text) {
  // Unlike a save, a toggle never adds a row: a preference that is not in the list is ignored.
  if (auto preference = decodeUserPreference(text.toUtf8())) replaceByIdentity(userPreferences_, *preference);
}

void AppState::handleActionsLoaded(const QString& text) {
  if (auto decoded = decodeActionsResponse(text.toUtf8())) {
    serverActions_.replaceAll(decoded->actions);
    // Sent only after the list holds the new actions, so a listener can read them at once; a
    // failed decode does not send it.
    emit serverActionsAnswered();
  } else {
    setOptional(actionsError_, QStringLiteral("Failed to parse actions"), &AppState::actionsErrorChanged);
  }
}

void AppState::handleStatsLoaded(const QString& text) {
  set(statsIsLoading_, false, &AppState::statsIsLoadingChanged);
  // The loading flag is already down at this point, so an answer that fails to decode does not
  // leave the page loading.
  const std::optional<StatsData> stats = decodeStatsData(text.toUtf8());
  if (!stats) {
    setOptional(statsError_, QStringLiteral("Failed to parse stats"), &AppState::statsErrorChanged);
    return;
  }
  // The period named in the answer decides, not the one that was asked for. An answer for "all"
  // fills the lifetime figures as well as the current ones.
  if (stats->period == QLatin1String("all")) set(lifetimeStats_, stats, &AppState::lifetimeStatsChanged);
  set(currentStats_, stats, &AppState::currentStatsChanged);
}

void AppState::handleDailyStatsLoaded(const QString& text) {
  auto daily = decodeDailyStatsData(text.toUtf8());
  // Leaving early keeps the old days together with the old period, so that the two still belong to
  // each other.
  if (!daily) return;
  dailyStats_.replaceAll(daily->days);
  set(dailyStatsPeriod_, daily->period, &AppState::dailyStatsPeriodChanged);
}

void AppState::fetchStats(const QString& period) {
  setOptional(statsError_, std::nullopt, &AppState::statsErrorChanged);
  set(statsIsLoading_, true, &AppState::statsIsLoadingChanged);
  // Two requests with separate answers: the loading flag ends with handleStatsLoaded(), whether or
  // not the daily figures have come.
  engineBridge_.fetchStats(period);
  engineBridge_.fetchDailyStats(period);
}

void AppState::fetchLifetimeStats() {
  // Lifetime figures are asked for once and then kept until clearServerData() drops them, so
  // repeated calls cost no request.
  if (!isAuthenticated_ || lifetimeStats_) return;
  engineBridge_.fetchStats(QStringLiteral("all"));
}

void AppState::submitFeedback(const QString& requestId, const QString& issue) {
  set(feedbackSubmitted_, false, &AppState::feedbackSubmittedChanged);
  // The outcome of an earlier submission is cleared before the new one is sent, so that it cannot
  // pass for the new answer.
  setOptional(feedbackError_, std::nullopt, &AppState::feedbackErrorChanged);
  engineBridge_.submitFeedback(requestId, issue);
}

// endSession() relies on this to empty what belongs to the account. A new field with server data
// must be reset here too, along with its error text and loading flag.
void AppState::clearServerData() {
  dictionaryEntries_.clear();
  setOptional(dictionaryError_, std::nullopt, &AppState::dictionaryErrorChanged);
  vocabEntries_.clear();
  setOptional(vocabError_, std::nullopt, &AppState::vocabErrorChanged);
  serverHistory_.clear();
  // A cursor left behind would make the next history answer append to the list instead of
  // replacing it.
  serverHistoryCursor_.reset();
  setOptional(serverHistoryError_, std::nullopt, &AppState::serverHistoryErrorChanged);
  userPreferences_.clear();
  setOptional(preferencesError_, std::nullopt, &AppState::preferencesErrorChanged);
  serverActions_.clear();
  setOptional(actionsError_, std::nullopt, &AppState::actionsErrorChanged);
  set(feedbackSubmitted_, false, &AppState::feedbackSubmittedChanged);
  setOptional(feedbackError_, std::nullopt, &AppState::feedbackErrorChanged);
  set(currentStats_, std::optional<StatsData>(), &AppState::currentStatsChanged);
  set(lifetimeStats_, std::optional<StatsData>(), &AppState::lifetimeStatsChanged);
  dailyStats_.clear();
  set(dailyStatsPeriod_, QString(), &AppState::dailyStatsPeriodChanged);
  setOptional(statsError_, std::nullopt, &AppState::statsErrorChanged);
  set(statsIsLoading_, false, &AppState::statsIsLoadingChanged);
}

}  // namespace murmurine::core
