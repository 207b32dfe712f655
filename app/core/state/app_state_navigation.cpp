// The main window's page navigation with its back and forward history.

#include "core/state/app_state.h"

namespace murmurine::core {

void AppState::navigate(SidebarItem item) {
  if (item == selectedNavItem()) return;
  // A new destination drops the pages ahead of the shown one.
  navigationHistory_.resize(historyIndex_ + 1);
  navigationHistory_.append(item);
  historyIndex_ = navigationHistoryLength() - 1;
  emit navigationChanged();
}

void AppState::goBack() {
  if (historyIndex_ < 1) return;
  --historyIndex_;
  emit navigationChanged();
}

void AppState::goForward() {
  if (!canGoForward()) return;
  ++historyIndex_;
  emit navigationChanged();
}

}  // namespace murmurine::core
