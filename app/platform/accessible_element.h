#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace murmurine::platform {

// The kinds of accessibility elements the context capture tells apart.
enum class AccessibleRole {
  TextArea,
  TextField,
  SecureTextField,  // a password field: its text is never read
  StaticText,
  ScrollArea,
  Group,
  WebArea,
  MenuBar,
  MenuBarItem,
  Menu,
  Toolbar,
  StatusBar,
  Other,
};

// One element of another application's accessibility tree. Every read may
// fail (none) and may take time: the application answers it. Main thread.
class AccessibleElement {
 public:
  using Pointer = std::shared_ptr<AccessibleElement>;

  virtual ~AccessibleElement() = default;

  // Equal for two handles of the same element, so that walks notice cycles.
  virtual QByteArray identity() const = 0;
  virtual std::optional<AccessibleRole> role() = 0;
  // The element's text or value; never asked of a secure text field.
  virtual std::optional<QString> value() = 0;
  virtual std::optional<QString> title() = 0;
  virtual std::optional<QString> selectedText() = 0;
  // None when the children cannot be read.
  virtual std::optional<QList<Pointer>> children() = 0;
  virtual Pointer parent() = 0;
};

// An application's accessibility root.
class AccessibleApplication {
 public:
  virtual ~AccessibleApplication() = default;
  virtual AccessibleElement::Pointer focusedWindow() = 0;
  virtual AccessibleElement::Pointer focusedElement() = 0;
};

}  // namespace murmurine::platform
