#include "pages/content/actions_page_model.h"

#include "core/state/app_state.h"

namespace murmurine::pages {

ActionsPageModel::ActionsPageModel(QObject* parent) : QObject(parent) {}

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
}

void ActionsPageModel::setActionEnabled(const QString& actionId, bool enabled) {
  if (!state_) return;
  state_->clearActionsError();
  state_->engineBridge()->toggleAction(actionId, enabled);
}

}  // namespace murmurine::pages
