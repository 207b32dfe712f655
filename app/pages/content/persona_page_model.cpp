/*
 * Connects the persona page to the preference calls of the engine reached through AppState.
 * Nothing is kept here but the state pointer, and every request is dropped while that is null.
 */
#include "pages/content/persona_page_model.h"

#include "core/state/app_state.h"

namespace murmurine::pages {

PersonaPageModel::PersonaPageModel(QObject* parent) : QObject(parent) {}

QString PersonaPageModel::preferenceTitle(const QVariant& displayName, const QString& key) {
  // Presence decides, not content: an absent name with the key "tone" gives "tone", while an empty
  // name gives an empty title.
  return displayName.isValid() && !displayName.isNull() ? displayName.toString() : key;
}

void PersonaPageModel::appear() {
  // Only this automatic request depends on sign-in and an empty list; reload() asks regardless of
  // both.
  if (!state_ || !state_->isAuthenticated() || state_->userPreferences().rowCount() != 0) return;
  reload();
}

void PersonaPageModel::reload() {
  if (!state_) return;
  state_->clearPreferencesError();
  state_->engineBridge()->fetchPreferences();
}

void PersonaPageModel::setPreferenceEnabled(const QString& id, bool enabled) {
  if (!state_) return;
  state_->clearPreferencesError();
  state_->engineBridge()->togglePreference(id, enabled);
}

void PersonaPageModel::removePreference(const QString& id) {
  if (state_) state_->engineBridge()->deletePreference(id);
}

}  // namespace murmurine::pages
