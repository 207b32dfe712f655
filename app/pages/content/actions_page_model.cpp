/*
 * Tracks whether the page waits for an answer from the server. A request clears the error, goes
 * out through the engine bridge and sets `awaiting_`; the list's answer or an error text clears it
 * again. isLoading() joins that flag with the empty list and the absent error, so a change in
 * either of those is announced as well. Without an AppState the requests do nothing.
 */
#include "pages/content/actions_page_model.h"

#include "core/state/app_state.h"

namespace murmurine::pages {

ActionsPageModel::ActionsPageModel(QObject* parent) : QObject(parent) {}

void ActionsPageModel::setAppState(core::AppState* state) {
  if (state == state_) return;
  if (state_) {
    state_->disconnect(this);
    state_->serverActions().disconnect(this);
  }
  state_ = state;
  // The old state's answer can no longer arrive here, so a wait for it would not end.
  awaiting_ = false;
  if (state) {
    using core::AppState;
    connect(state, &AppState::serverActionsAnswered, this, &ActionsPageModel::answerCame);
    connect(state, &AppState::actionsErrorChanged, this, [this] {
      // The signal also comes when the error is cleared; only a set error ends the wait.
      if (state_->actionsError()) answerCame();
      emit isLoadingChanged();
    });
    connect(&state->serverActions(), &core::RecordListModelBase::countChanged, this,
            &ActionsPageModel::isLoadingChanged);
  }
  emit appStateChanged();
  emit isLoadingChanged();
}

bool ActionsPageModel::isLoading() const {
  return awaiting_ && state_ && state_->serverActions().rowCount() == 0 && !state_->actionsError();
}

void ActionsPageModel::expectAnswer() {
  // Callers have already checked that state_ is set.
  if (awaiting_ || !state_->engineBridge()->hasEngine() || !state_->isAuthenticated()) return;
  awaiting_ = true;
  emit isLoadingChanged();
}

void ActionsPageModel::answerCame() {
  if (!awaiting_) return;
  awaiting_ = false;
  emit isLoadingChanged();
}

QString ActionsPageModel::commandIcon(const QString& actionId) {
  return actionId == u"insert_clipboard" ? QStringLiteral("doc.on.clipboard") : QStringLiteral("bolt.circle");
}

QString ActionsPageModel::commandPhrase(const QVariant& triggerPhrase, const QString& name) {
  const bool hasPhrase = triggerPhrase.isValid() && !triggerPhrase.isNull();
  return u'"' + (hasPhrase ? triggerPhrase.toString() : name) + u'"';
}

void ActionsPageModel::appear() {
  if (!state_ || state_->serverActions().rowCount() != 0 || !state_->isAuthenticated()) return;
  reload();
}

void ActionsPageModel::reload() {
  if (!state_) return;
  state_->clearActionsError();
  state_->engineBridge()->fetchActions();
  expectAnswer();
}

void ActionsPageModel::setActionEnabled(const QString& actionId, bool enabled) {
  if (!state_) return;
  state_->clearActionsError();
  state_->engineBridge()->toggleAction(actionId, enabled);
  expectAnswer();
}

}  // namespace murmurine::pages
