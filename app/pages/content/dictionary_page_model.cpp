/*
 * Passes the page's actions on to the engine reached through AppState, with one set of calls for
 * words and a parallel one for replacement rules. The state pointer starts out null, and until QML
 * sets it every request returns without effect. No method waits for an answer, so a return value
 * only tells whether the typed text was accepted.
 */
#include "pages/content/dictionary_page_model.h"

#include "core/state/app_state.h"
#include "pages/content/entry_text.h"

namespace murmurine::pages {

DictionaryPageModel::DictionaryPageModel(QObject* parent) : QObject(parent) {}

void DictionaryPageModel::setSelectedTab(Tab tab) {
  // Without this return, writing the same tab again would emit a change signal although nothing
  // changed.
  if (tab == selectedTab_) return;
  selectedTab_ = tab;
  emit selectedTabChanged();
}

bool DictionaryPageModel::canAddWord(const QString& word) { return !trimmedEntryText(word).isEmpty(); }

bool DictionaryPageModel::canAddRule(const QString& match, const QString& replacement) {
  return canAddWord(match) && canAddWord(replacement);
}

void DictionaryPageModel::appear() {
  if (!state_ || !state_->isAuthenticated()) return;
  // A row count of zero does not tell "not fetched yet" from "fetched and empty", so an account
  // without words asks again on each visit.
  if (state_->vocabEntries().rowCount() == 0) retryVocabulary();
  if (state_->dictionaryEntries().rowCount() == 0) retryRules();
}

void DictionaryPageModel::refresh() {
  if (selectedTab_ == Tab::Replacements)
    retryRules();
  else
    retryVocabulary();
}

void DictionaryPageModel::retryVocabulary() {
  if (!state_) return;
  state_->clearVocabError();
  state_->engineBridge()->vocabFetch();
}

void DictionaryPageModel::retryRules() {
  if (!state_) return;
  state_->clearDictionaryError();
  state_->engineBridge()->dictionaryFetch();
}

bool DictionaryPageModel::addWord(const QString& word) {
  const QString trimmed = trimmedEntryText(word);
  // Tested before the error text is cleared, so a blank word leaves a shown error in place.
  if (!state_ || trimmed.isEmpty()) return false;
  state_->clearVocabError();
  state_->engineBridge()->vocabAdd(trimmed);
  return true;
}

bool DictionaryPageModel::addRule(const QString& match, const QString& replacement) {
  const QString trimmedMatch = trimmedEntryText(match);
  const QString trimmedReplacement = trimmedEntryText(replacement);
  // One blank side rejects the whole rule: "btw" with " \t" sends nothing.
  if (!state_ || trimmedMatch.isEmpty() || trimmedReplacement.isEmpty()) return false;
  state_->clearDictionaryError();
  state_->engineBridge()->dictionaryAdd(trimmedMatch, trimmedReplacement);
  return true;
}

void DictionaryPageModel::deleteWord(const QString& id) {
  if (state_) state_->engineBridge()->vocabDelete(id);
}

void DictionaryPageModel::deleteRule(const QString& id) {
  if (state_) state_->engineBridge()->dictionaryDelete(id);
}

}  // namespace murmurine::pages
