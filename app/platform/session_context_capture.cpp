/*
 * Chooses the application an assistant request is about and reads its context from the
 * accessibility tree. captureContext takes one of three routes, for code editors, terminals and
 * other applications, and fills in the fields that route can supply. The tree walks draw on one
 * CaptureBudget, so what one spends is gone for the next, while each Walk remembers its own
 * visited elements. Direct reads of the focused window and element are not charged to the budget.
 * Texts are measured and cut in grapheme clusters.
 */
#include "platform/session_context_capture.h"

#include <QSet>
#include <QStringList>
#include <QTextBoundaryFinder>

#include "platform/terminal_applications.h"

namespace murmurine::platform {
namespace {

constexpr int kSelectedTextLimit = 2000;
constexpr int kFocusedFieldLimit = 500;
constexpr int kVisibleTextLimit = 8000;
// Elements deeper than this are not visited, by any walk.
constexpr int kMaxWalkDepth = 39;
// The two minimum lengths apply to the window text of collectVisibleText, and the two search
// lengths count the elements examined on the way up, the starting one included.
constexpr int kLeastTextFieldLength = 3;
constexpr int kLeastStaticTextLength = 5;
constexpr int kSurroundingSearchLength = 15;
constexpr int kTerminalSearchLength = 8;

const QStringList kCodeEditorIds{"Code", "Code - Insiders", "code-oss", "VSCodium", "Cursor", "Windsurf"};
const QStringList kCodeEditorNameFragments{"Cursor", "Windsurf", "Visual Studio Code"};

using Pointer = AccessibleElement::Pointer;

// Characters are grapheme clusters: a cut never splits one.
QList<qsizetype> characterBoundaries(const QString& text) {
  QList<qsizetype> boundaries;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  // The list starts with 0 and ends with the text's length, after which the finder returns -1.
  // "abc" gives 0, 1, 2, 3, and an empty text gives just 0, so the character count is the size
  // less one.
  for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary()) boundaries.append(at);
  return boundaries;
}

qsizetype characterCount(const QString& text) { return characterBoundaries(text).size() - 1; }

QString firstCharacters(const QString& text, qsizetype count) {
  if (text.size() <= count) return text;  // never more characters than code units
  const QList<qsizetype> boundaries = characterBoundaries(text);
  // boundaries[count] is the code unit where the first character to drop begins. For an "e" with a
  // combining accent followed by "bc", the boundaries are 0, 2, 3, 4, and a count of 2 keeps three
  // code units.
  return boundaries.size() - 1 <= count ? text : text.left(boundaries[count]);
}

QString lastCharacters(const QString& text, qsizetype count) {
  if (text.size() <= count) return text;
  const QList<qsizetype> boundaries = characterBoundaries(text);
  const qsizetype total = boundaries.size() - 1;
  // With boundaries 0, 2, 3, 4 and a count of 2, the total is 3 and the cut falls at
  // boundaries[1], so the text from code unit 2 on is kept.
  return total <= count ? text : text.mid(boundaries[total - count]);
}

std::optional<QString> nonEmpty(std::optional<QString> text) {
  if (text && text->isEmpty()) return std::nullopt;
  return text;
}

bool isCodeEditor(const std::optional<QString>& applicationId, const QString& name) {
  // An identifier has to match in full, including case, whereas a name needs only to contain a
  // fragment.
  if (applicationId && kCodeEditorIds.contains(*applicationId)) return true;
  for (const QString& fragment : kCodeEditorNameFragments) {
    if (name.contains(fragment)) return true;
  }
  return false;
}

// One walk's view of the budget and of the elements it has seen.
class Walk {
 public:
  explicit Walk(CaptureBudget& budget) : budget_(budget) {}

  // False when the budget is spent or the element was seen before (a cycle).
  bool enter(const Pointer& element) {
    // The budget is charged before the identity is read, so meeting an element again costs one
    // too. A null element costs nothing.
    if (!element || !budget_.take()) return false;
    const QByteArray identity = element->identity();
    if (seen_.contains(identity)) return false;
    seen_.insert(identity);
    return true;
  }

 private:
  CaptureBudget& budget_;
  QSet<QByteArray> seen_;
};

// Takes the role the caller has already fetched, so that a password field is turned away before
// its value is asked for.
std::optional<QString> readValue(const Pointer& element, const std::optional<AccessibleRole>& role) {
  if (role == AccessibleRole::SecureTextField) return std::nullopt;
  return nonEmpty(element->value());
}

// Texts are kept apart by role because a text area, when there is one, is used alone; otherwise
// the fields and static texts are joined.
struct VisibleTexts {
  QStringList textAreas;
  QStringList textFields;
  QStringList staticTexts;
};

// Visits depth first and adds to `texts` as it goes, so whatever was found before the budget ran
// out is kept.
void walkAccessibilityTree(const Pointer& element, VisibleTexts& texts, int limit, int depth, Walk& walk) {
  if (depth > kMaxWalkDepth || !walk.enter(element)) return;
  const std::optional<AccessibleRole> role = element->role();
  if (!role) return;
  switch (*role) {
    case AccessibleRole::MenuBar:
    case AccessibleRole::MenuBarItem:
    case AccessibleRole::Menu:
    case AccessibleRole::Toolbar:
    case AccessibleRole::StatusBar:
    case AccessibleRole::SecureTextField:
      return;
    case AccessibleRole::TextArea:
      // Cut here because one area may become the whole result; the other kinds are cut after
      // joining. The walk does not go below a text element.
      if (auto value = readValue(element, role)) texts.textAreas.append(firstCharacters(*value, limit));
      return;
    case AccessibleRole::TextField:
      if (auto value = readValue(element, role)) texts.textFields.append(*value);
      return;
    case AccessibleRole::StaticText:
      // Drops short labels: "File" has 4 characters and is left out, "Hello" has 5 and stays.
      if (auto value = readValue(element, role); value && characterCount(*value) >= kLeastStaticTextLength) {
        texts.staticTexts.append(*value);
      }
      return;
    default:
      break;
  }
  const std::optional<QList<Pointer>> children = element->children();
  if (!children) return;
  for (const Pointer& child : *children) walkAccessibilityTree(child, texts, limit, depth + 1, walk);
}

std::optional<QString> collectVisibleText(const Pointer& window, int limit, CaptureBudget& budget) {
  VisibleTexts texts;
  Walk walk(budget);
  walkAccessibilityTree(window, texts, limit, 0, walk);
  if (!texts.textAreas.isEmpty()) {
    qsizetype longest = 0;
    for (qsizetype i = 1; i < texts.textAreas.size(); ++i) {
      // The areas are already cut to the limit, so two that exceeded it tie, and the strict
      // comparison keeps the earlier one.
      if (characterCount(texts.textAreas[i]) > characterCount(texts.textAreas[longest])) longest = i;
    }
    return texts.textAreas[longest];
  }
  QStringList parts;
  for (const QString& text : texts.textFields) {
    if (characterCount(text) >= kLeastTextFieldLength) parts.append(text);
  }
  // Static texts follow the fields whatever their order in the window, so the fields survive the
  // cut first.
  parts.append(texts.staticTexts);
  const QString joined = parts.join(' ').trimmed();
  if (joined.isEmpty()) return std::nullopt;
  return firstCharacters(joined, limit);
}

// The joining spaces count as well: "abc" and "de" make 6 characters.
bool reachedLimit(const QStringList& parts, int limit) { return characterCount(parts.join(' ')) >= limit; }

// True once the joined parts reach the limit.
bool collectContainerText(const Pointer& element, QStringList& parts, int limit, int depth, Walk& walk) {
  // False means that the limit is not reached yet, so the caller goes on to the next sibling. Once
  // the budget is spent, enter refuses those siblings too, and the walk unwinds.
  if (depth > kMaxWalkDepth || !walk.enter(element)) return false;
  const std::optional<AccessibleRole> role = element->role();
  if (auto value = readValue(element, role)) {
    parts.append(*value);
    // The limit ends the walk without cutting the text; the part that reaches it stays whole.
    if (reachedLimit(parts, limit)) return true;
  }
  if (auto title = nonEmpty(element->title())) {
    parts.append(*title);
    if (reachedLimit(parts, limit)) return true;
  }
  const std::optional<QList<Pointer>> children = element->children();
  if (!children) return false;
  for (const Pointer& child : *children) {
    if (collectContainerText(child, parts, limit, depth + 1, walk)) return true;
  }
  return false;
}

std::optional<QString> collectSurroundingText(const Pointer& focused, int limit, CaptureBudget& budget) {
  Pointer container;
  Walk upwards(budget);
  Pointer element = focused;
  // Climbs to the nearest enclosing container, which can be the focused element itself.
  for (int examined = 0; examined < kSurroundingSearchLength && upwards.enter(element); ++examined) {
    const std::optional<AccessibleRole> role = element->role();
    if (role == AccessibleRole::ScrollArea || role == AccessibleRole::Group || role == AccessibleRole::WebArea) {
      container = element;
      break;
    }
    element = element->parent();
  }
  if (!container) return std::nullopt;
  QStringList parts;
  // The way down needs a Walk of its own: `upwards` has already seen the container and would
  // refuse it at once, leaving no text.
  Walk walk(budget);
  collectContainerText(container, parts, limit, 0, walk);
  const QString joined = parts.join(' ').trimmed();
  if (joined.isEmpty()) return std::nullopt;
  return joined;
}

std::optional<QString> terminalAccessibilityText(AccessibleApplication& accessible, int limit, CaptureBudget& budget) {
  Walk upwards(budget);
  Pointer element = accessible.focusedElement();
  for (int examined = 0; examined < kTerminalSearchLength && upwards.enter(element); ++examined) {
    if (element->role() == AccessibleRole::TextArea) {
      // A terminal's latest output is at the end, so the end is kept. An empty text area does not
      // stop the search, which goes on with its parent.
      if (auto value = nonEmpty(element->value())) return lastCharacters(*value, limit);
    }
    element = element->parent();
  }
  return std::nullopt;
}

std::optional<QString> selectedTextOf(const Pointer& element) {
  if (!element) return std::nullopt;
  if (auto selected = nonEmpty(element->selectedText())) return firstCharacters(*selected, kSelectedTextLimit);
  return std::nullopt;
}

}  // namespace

std::optional<RunningApplication> chooseContextTarget(const std::optional<RunningApplication>& frontmost,
                                                      const std::optional<QString>& ownApplicationId,
                                                      const QList<RunningApplication>& recentApplications) {
  const std::optional<QString> frontId = frontmost ? frontmost->applicationId : std::nullopt;
  // Two absent identifiers are equal and lead to the recent applications. With nothing in front
  // but an identifier of our own, the two differ and the result is none.
  if (frontId != ownApplicationId) return frontmost;
  for (const RunningApplication& application : recentApplications) {
    // The front window is skipped by its window id as well, in case its recent entry carries
    // another identifier.
    const bool isFront = frontmost && application.windowId == frontmost->windowId;
    if (!isFront && application.applicationId != ownApplicationId) return application;
  }
  return std::nullopt;
}

SessionContext captureContext(const RunningApplication& target, AccessibleApplication* accessible,
                              const SelectionFallback& selectionFallback, CaptureBudget& budget) {
  SessionContext context;
  context.appName = nonEmpty(target.name);
  context.bundleIdentifier = nonEmpty(target.applicationId);
  const bool isTerminal = target.applicationId && isTerminalApplication(*target.applicationId);
  const auto fallbackSelection = [&]() -> std::optional<QString> {
    // A terminal's selection is not taken from the fallback on any route, and an unset fallback
    // function must not be called.
    if (isTerminal || !selectionFallback) return std::nullopt;
    if (auto selected = nonEmpty(selectionFallback())) return firstCharacters(*selected, kSelectedTextLimit);
    return std::nullopt;
  };
  if (!accessible) {
    context.selectedText = fallbackSelection();
    return context;
  }

  const Pointer window = accessible->focusedWindow();
  if (window) context.windowTitle = nonEmpty(window->title());

  // The selection of a password field is not the user's to share, by any path.
  const auto selectionAt = [&](const Pointer& focused, std::optional<AccessibleRole> role) -> std::optional<QString> {
    if (role == AccessibleRole::SecureTextField) return std::nullopt;
    if (auto selected = selectedTextOf(focused)) return selected;
    return fallbackSelection();
  };

  // Tested before the terminal case, so an application that matches both is read as an editor.
  if (isCodeEditor(target.applicationId, target.name)) {
    const Pointer focused = accessible->focusedElement();
    // Without a focused element the role is absent and the selection comes from the fallback.
    context.selectedText = selectionAt(focused, focused ? focused->role() : std::nullopt);
    if (window) context.visibleContext = collectVisibleText(window, kVisibleTextLimit, budget);
    return context;
  }
  if (isTerminal) {
    context.visibleContext = terminalAccessibilityText(*accessible, kVisibleTextLimit, budget);
    return context;
  }

  const Pointer focused = accessible->focusedElement();
  const std::optional<AccessibleRole> focusedRole = focused ? focused->role() : std::nullopt;
  // Leaves with the name, identifier and window title alone, before the selection, value or
  // surrounding text is touched.
  if (focusedRole == AccessibleRole::SecureTextField) return context;
  context.selectedText = selectionAt(focused, focusedRole);
  // A selection, even one from the fallback, is context enough; the field's value and its
  // surroundings are read only when there is none.
  if (!focused || context.selectedText) return context;
  if (auto value = readValue(focused, focusedRole))
    context.focusedFieldValue = firstCharacters(*value, kFocusedFieldLimit);
  context.visibleContext = collectSurroundingText(focused, kVisibleTextLimit, budget);
  return context;
}

}  // namespace murmurine::platform
