// AT-SPI's headers come first: GLib names a struct member "signals", which
// Qt's headers make a keyword.
#include "platform/atspi_session_context_source.h"

#include <QList>

#include "platform/atspi_call.h"
#include "platform/session_context_capture.h"
#include "platform/x11_primary_selection.h"
#include "platform/x11_workspace.h"

namespace murmurine::platform {
namespace {

// Elements searched below the window for the one with the focus.
constexpr int kFocusSearchLimit = 400;

// Owns one reference to its AT-SPI object, released in the destructor, but only borrows the
// budget. The budget is a local of captureSessionContext, so no element may be kept after that
// capture returns.
class AtspiElement : public AccessibleElement {
 public:
  // Takes over the reference. Reads of many elements at once end when the
  // capture's budget is spent.
  AtspiElement(AtspiAccessible* accessible, const CaptureBudget& budget) : accessible_(accessible), budget_(budget) {}
  // The reference taken in the constructor is given back here, so the caller that passed it in
  // must not unref it as well.
  ~AtspiElement() override { g_object_unref(accessible_); }

  // Takes the reference an AT-SPI call has just returned. A failed call returns null, which
  // becomes a null Pointer, so callers test the result and not the error.
  Pointer wrap(AtspiAccessible* accessible) const {
    return accessible ? std::make_shared<AtspiElement>(accessible, budget_) : nullptr;
  }

  // An object path is unique only within its application's bus connection, so the bus name goes in
  // front, as in ":1.42" followed by "/org/a11y/atspi/accessible/7". Two separately fetched
  // handles of one object thus compare equal.
  QByteArray identity() const override {
    const AtspiObject& object = accessible_->parent;
    return QByteArray(object.app ? object.app->bus_name : "") + object.path;
  }

  std::optional<AccessibleRole> role() override {
    AtspiCallError error;
    const AtspiRole role = atspi_accessible_get_role(accessible_, error.out());
    if (error.failed()) return std::nullopt;
    switch (role) {
      case ATSPI_ROLE_PASSWORD_TEXT:
        return AccessibleRole::SecureTextField;
      case ATSPI_ROLE_TEXT:
      case ATSPI_ROLE_ENTRY:
        // These roles cover one-line and multi-line fields alike, so the state decides. If the
        // state cannot be read, hasState gives false and the element counts as a TextField.
        return hasState(ATSPI_STATE_MULTI_LINE) ? AccessibleRole::TextArea : AccessibleRole::TextField;
      case ATSPI_ROLE_DOCUMENT_TEXT:
      case ATSPI_ROLE_TERMINAL:
        return AccessibleRole::TextArea;
      case ATSPI_ROLE_LABEL:
      case ATSPI_ROLE_STATIC:
        return AccessibleRole::StaticText;
      case ATSPI_ROLE_SCROLL_PANE:
        return AccessibleRole::ScrollArea;
      case ATSPI_ROLE_PANEL:
      case ATSPI_ROLE_FILLER:
      case ATSPI_ROLE_GROUPING:
      case ATSPI_ROLE_SECTION:
      case ATSPI_ROLE_FORM:
        return AccessibleRole::Group;
      case ATSPI_ROLE_DOCUMENT_WEB:
        return AccessibleRole::WebArea;
      case ATSPI_ROLE_MENU_BAR:
        return AccessibleRole::MenuBar;
      case ATSPI_ROLE_MENU_ITEM:
        return AccessibleRole::MenuBarItem;
      case ATSPI_ROLE_MENU:
        return AccessibleRole::Menu;
      case ATSPI_ROLE_TOOL_BAR:
        return AccessibleRole::Toolbar;
      case ATSPI_ROLE_STATUS_BAR:
        return AccessibleRole::StatusBar;
      default:
        return AccessibleRole::Other;
    }
  }

  // A text element's text; a label's is its name.
  std::optional<QString> value() override {
    // Null when the element has no text interface; otherwise a new reference, released below
    // before either return.
    if (AtspiText* text = atspi_accessible_get_text_iface(accessible_)) {
      AtspiCallError error;
      // An end offset of -1 means up to the end of the text. If the call fails, the name is tried
      // instead.
      const QString content = takeAtspiText(atspi_text_get_text(text, 0, -1, error.out()));
      g_object_unref(text);
      if (!error.failed()) return content;
    }
    return title();
  }

  std::optional<QString> title() override {
    AtspiCallError error;
    const QString name = takeAtspiText(atspi_accessible_get_name(accessible_, error.out()));
    if (error.failed()) return std::nullopt;
    return name;
  }

  std::optional<QString> selectedText() override {
    AtspiText* text = atspi_accessible_get_text_iface(accessible_);
    if (!text) return std::nullopt;
    std::optional<QString> selected;
    AtspiCallError error;
    // A failed count is -1 and so fails this test as well. Just the first selection is read, even
    // when the element has several.
    if (atspi_text_get_n_selections(text, error.out()) > 0) {
      AtspiCallError rangeError;
      if (AtspiRange* range = atspi_text_get_selection(text, 0, rangeError.out())) {
        // Each call gets an error holder of its own, because GLib wants the error pointer to be
        // null on entry.
        AtspiCallError textError;
        const QString content =
            takeAtspiText(atspi_text_get_text(text, range->start_offset, range->end_offset, textError.out()));
        if (!textError.failed()) selected = content;
        g_free(range);
      }
    }
    g_object_unref(text);
    return selected;
  }

  std::optional<QList<Pointer>> children() override {
    AtspiCallError error;
    const gint count = atspi_accessible_get_child_count(accessible_, error.out());
    // A count of zero passes and gives an empty list, which tells "no children" apart from
    // "children cannot be read".
    if (error.failed() || count < 0) return std::nullopt;
    QList<Pointer> children;
    // The budget is looked at before each child, since each one costs a call to the application.
    // When it runs out, the children read so far are returned, so the list can be shorter than the
    // count. Children that fail to load are skipped too, so a list position is not the child
    // index.
    for (gint i = 0; i < count && !budget_.isSpent(); ++i) {
      AtspiCallError childError;
      if (Pointer child = wrap(atspi_accessible_get_child_at_index(accessible_, i, childError.out()))) {
        children.append(child);
      }
    }
    return children;
  }

  Pointer parent() override {
    AtspiCallError error;
    return wrap(atspi_accessible_get_parent(accessible_, error.out()));
  }

  // False both when the state is not set and when the states cannot be read. Public because
  // AtspiApplicationRoot asks it of windows and of elements in its search.
  bool hasState(AtspiStateType state) {
    AtspiStateSet* states = atspi_accessible_get_state_set(accessible_);
    if (!states) return false;
    const bool contains = atspi_state_set_contains(states, state);
    g_object_unref(states);
    return contains;
  }

 private:
  AtspiAccessible* accessible_;
  const CaptureBudget& budget_;
};

// Finds the window and the focused element of one application. Both searches charge the shared
// budget, so a long search leaves less of it for the reads that follow in the same capture.
class AtspiApplicationRoot : public AccessibleApplication {
 public:
  AtspiApplicationRoot(std::shared_ptr<AtspiElement> application, CaptureBudget& budget)
      : application_(std::move(application)), budget_(budget) {}

  // The application's active window, else its first.
  AccessibleElement::Pointer focusedWindow() override {
    // Once found, the window is kept, so later calls agree on it and spend no more budget. A
    // failed lookup is not kept and is tried again.
    if (window_) return window_;
    const std::optional<QList<AccessibleElement::Pointer>> windows = application_->children();
    if (!windows || windows->isEmpty()) return nullptr;
    // Stays the answer when no window reports itself active, or when the budget ends before the
    // active one is reached.
    window_ = windows->first();
    for (const auto& window : *windows) {
      // The cast holds because children() builds its list with wrap, which makes nothing but
      // AtspiElement.
      if (budget_.take() && static_cast<AtspiElement&>(*window).hasState(ATSPI_STATE_ACTIVE)) {
        window_ = window;
        break;
      }
    }
    return window_;
  }

  // The element with the focus, searched breadth first below the window.
  AccessibleElement::Pointer focusedElement() override {
    QList<AccessibleElement::Pointer> queue;
    if (auto window = focusedWindow()) queue.append(window);
    // The limit counts elements taken from the queue, not those waiting in it. It also ends the
    // walk if the tree has a cycle, as visited elements are not remembered. The budget is tested
    // last, so an empty queue is not charged.
    for (int searched = 0; !queue.isEmpty() && searched < kFocusSearchLimit && budget_.take(); ++searched) {
      const AccessibleElement::Pointer element = queue.takeFirst();
      if (static_cast<AtspiElement&>(*element).hasState(ATSPI_STATE_FOCUSED)) return element;
      // Children join at the end while elements leave at the front, which makes the order breadth
      // first. An element whose children cannot be read is passed over and the search goes on.
      if (auto children = element->children()) queue.append(*children);
    }
    return nullptr;
  }

 private:
  std::shared_ptr<AtspiElement> application_;
  CaptureBudget& budget_;
  AccessibleElement::Pointer window_;
};

// The accessibility root of the process; none when it has none.
std::shared_ptr<AtspiElement> applicationOfProcess(qint64 processId, CaptureBudget& budget) {
  // The children of the desktop object are the running applications that take part in
  // accessibility.
  AtspiAccessible* desktop = atspi_get_desktop(0);
  if (!desktop) return nullptr;
  std::shared_ptr<AtspiElement> found;
  AtspiCallError countError;
  const gint count = atspi_accessible_get_child_count(desktop, countError.out());
  // A failed count is -1, so the loop does not run and the result is null. Each application looked
  // at costs one unit of the budget.
  for (gint i = 0; i < count && !found && budget.take(); ++i) {
    AtspiCallError error;
    AtspiAccessible* application = atspi_accessible_get_child_at_index(desktop, i, error.out());
    if (!application) continue;
    AtspiCallError pidError;
    // The error is tested after the call that fills it, so the order of the two operands matters.
    if (qint64(atspi_accessible_get_process_id(application, pidError.out())) == processId && !pidError.failed()) {
      // The new element takes over the reference; for an application that does not match, the
      // other branch releases it.
      found = std::make_shared<AtspiElement>(application, budget);
    } else {
      g_object_unref(application);
    }
  }
  g_object_unref(desktop);
  return found;
}

}  // namespace

AtspiSessionContextSource::AtspiSessionContextSource(X11Workspace& workspace) : workspace_(workspace) {}

bool AtspiSessionContextSource::hasAccessibility() {
  // The outcome is kept whether the join worked or not, so a failed join is not tried again by
  // this source.
  if (!hasAccessibility_) {
    const int status = atspi_init();
    hasAccessibility_ = status == 0 || status == 1;  // 1: already initialised
    // The second value governs applications that have only just started, which AT-SPI would
    // otherwise give more time.
    atspi_set_timeout(int(kCallTimeout.count()), int(kCallTimeout.count()));
  }
  return *hasAccessibility_;
}

// Picks the target application, finds its accessibility root by process id, then hands both to
// captureContext with a callback that reads the selection on demand. Without a target the context
// is empty.
SessionContext AtspiSessionContextSource::captureSessionContext() {
  const std::optional<RunningApplication> target = chooseContextTarget(
      workspace_.frontmostApplication(), workspace_.ownApplicationId(), workspace_.applicationsByRecentUse());
  if (!target) return {};
  // Joined before the budget starts: the first capture's join is not the
  // applications' time.
  const bool accessible = hasAccessibility();
  // Declared before the application and root, which hold references to it and so must be destroyed
  // first.
  CaptureBudget budget(kBudget, kElementBudget);
  // Without the bus or a known process id, the search through the applications is skipped and
  // captureContext gets a null root.
  std::shared_ptr<AtspiElement> application =
      accessible && target->processId > 0 ? applicationOfProcess(target->processId, budget) : nullptr;
  std::optional<AtspiApplicationRoot> root;
  if (application) root.emplace(application, budget);
  // The selection's owner gets one call's time from when it is asked, after
  // whatever the accessibility reads took.
  return captureContext(
      *target, root ? &*root : nullptr,
      [&] { return primarySelectionOwnedBy(target->windowId, QDeadlineTimer(kCallTimeout)); }, budget);
}

}  // namespace murmurine::platform
