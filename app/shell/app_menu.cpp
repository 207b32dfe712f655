/*
 * Builds the menu once and keeps two entries in step with the program through signals: the update
 * check's enabled state and the recording entry's text. Each follower also runs once by hand,
 * since a signal reports only later changes.
 */
#include "app_menu.h"

#include "core/state/app_state.h"
#include "core/update/update_manager.h"

namespace murmurine::shell {

AppMenu::AppMenu(core::AppState& state, core::UpdateManager& updates, QWidget* parent) : QMenu(parent), state_(state) {
  QAction* check = addAction(tr("Check for Updates…"), &updates, &core::UpdateManager::checkForUpdates);
  check->setObjectName(QStringLiteral("checkForUpdates"));
  const auto followUpdater = [check, &updates] { check->setEnabled(updates.canCheckForUpdates()); };
  // With `check` as the context, the connection ends when the action is destroyed, so the lambda
  // cannot use a dead pointer.
  connect(&updates, &core::UpdateManager::canCheckForUpdatesChanged, check, followUpdater);
  followUpdater();

  dictation_ = addAction(QString(), &state, &core::AppState::toggleDictation);
  dictation_->setObjectName(QStringLiteral("quickRecording"));
  dictation_->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+D")));
  connect(&state, &core::AppState::dictationStateChanged, dictation_, [this] { followDictationState(); });
  followDictationState();

  addSeparator();
  addAction(tr("Quit Murmurine"), this, &AppMenu::quitRequested);
}

void AppMenu::followDictationState() {
  // States other than Listening show the start text.
  dictation_->setText(state_.dictationState() == core::DictationState::Listening ? tr("Stop Recording")
                                                                                 : tr("Start Quick Recording"));
}

}  // namespace murmurine::shell
