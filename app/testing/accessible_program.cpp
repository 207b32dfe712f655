// AT-SPI's headers come before Qt's: GLib names a struct member "signals",
// which Qt's headers make a keyword. The class's own header has none of Qt's.
#include "accessible_program.h"

#include <QString>
#include <functional>

#include "platform/atspi_call.h"

namespace murmurine::testing {
namespace {

using platform::AtspiCallError;
using platform::takeAtspiText;

// Elements visited in one search: the program's whole tree fits well within.
constexpr int kSearchLimit = 5000;

QString nameOf(AtspiAccessible* element) {
  AtspiCallError error;
  return takeAtspiText(atspi_accessible_get_name(element, error.out()));
}

// The index of `element`'s action named `action`, -1 when it has none.
int actionIndex(AtspiAccessible* element, const QString& action) {
  AtspiAction* actions = atspi_accessible_get_action_iface(element);
  if (!actions) return -1;
  int found = -1;
  AtspiCallError countError;
  const int count = atspi_action_get_n_actions(actions, countError.out());
  for (int i = 0; i < count && found < 0; ++i) {
    AtspiCallError error;
    if (takeAtspiText(atspi_action_get_action_name(actions, i, error.out())) == action) found = i;
  }
  g_object_unref(actions);
  return found;
}

bool isToggle(AtspiAccessible* element) { return actionIndex(element, QStringLiteral("Toggle")) >= 0; }

using Accepts = std::function<bool(AtspiAccessible*)>;

// `element` or the first element below it, parents before children, named
// `name` and passing `accepts`; a reference of the caller's own. Null when
// there is none among the next `budget` elements visited.
AtspiAccessible* find(AtspiAccessible* element, const QString& name, const Accepts& accepts, int& budget) {
  if (--budget < 0) return nullptr;
  if (nameOf(element) == name && accepts(element)) return static_cast<AtspiAccessible*>(g_object_ref(element));
  AtspiCallError error;
  const int count = atspi_accessible_get_child_count(element, error.out());
  AtspiAccessible* found = nullptr;
  for (int i = 0; i < count && !found; ++i) {
    AtspiCallError childError;
    AtspiAccessible* child = atspi_accessible_get_child_at_index(element, i, childError.out());
    if (!child) continue;
    found = find(child, name, accepts, budget);
    g_object_unref(child);
  }
  return found;
}

// The first element of the program named `name` and passing `accepts`.
AtspiAccessible* find(AtspiAccessible* application, const QString& name, const Accepts& accepts) {
  int budget = kSearchLimit;
  return find(application, name, accepts, budget);
}

}  // namespace

AccessibleProgram::AccessibleProgram(std::int64_t processId) : processId_(processId) {}

AccessibleProgram::~AccessibleProgram() {
  if (application_) g_object_unref(application_);
}

bool AccessibleProgram::connectToAccessibilityBus() {
  if (atspi_init() > 1) return false;
  AtspiAccessible* desktop = atspi_get_desktop(0);
  if (!desktop) return false;
  g_object_unref(desktop);
  return true;
}

AtspiAccessible* AccessibleProgram::application() {
  if (application_) return application_;
  AtspiAccessible* desktop = atspi_get_desktop(0);
  if (!desktop) return nullptr;
  AtspiCallError error;
  const int count = atspi_accessible_get_child_count(desktop, error.out());
  for (int i = 0; i < count && !application_; ++i) {
    AtspiCallError childError;
    AtspiAccessible* candidate = atspi_accessible_get_child_at_index(desktop, i, childError.out());
    if (!candidate) continue;
    AtspiCallError processError;
    if (atspi_accessible_get_process_id(candidate, processError.out()) == processId_) {
      // The tree changes as pages come and go: ask the program each time.
      atspi_accessible_set_cache_mask(candidate, ATSPI_CACHE_NONE);
      application_ = candidate;
    } else {
      g_object_unref(candidate);
    }
  }
  g_object_unref(desktop);
  return application_;
}

bool AccessibleProgram::doAction(const QString& name, const QString& action) {
  AtspiAccessible* root = application();
  if (!root) return false;
  AtspiAccessible* element =
      find(root, name, [&action](AtspiAccessible* candidate) { return actionIndex(candidate, action) >= 0; });
  if (!element) return false;
  AtspiAction* actions = atspi_accessible_get_action_iface(element);
  AtspiCallError error;
  const bool done = atspi_action_do_action(actions, actionIndex(element, action), error.out());
  g_object_unref(actions);
  g_object_unref(element);
  return done && !error.failed();
}

std::optional<bool> AccessibleProgram::isChecked(const QString& name) {
  AtspiAccessible* root = application();
  if (!root) return std::nullopt;
  AtspiAccessible* element = find(root, name, isToggle);
  if (!element) return std::nullopt;
  AtspiStateSet* states = atspi_accessible_get_state_set(element);
  const bool checked = atspi_state_set_contains(states, ATSPI_STATE_CHECKED);
  g_object_unref(states);
  g_object_unref(element);
  return checked;
}

}  // namespace murmurine::testing
