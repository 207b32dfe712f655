#pragma once

#include <cstdint>
#include <optional>

class QString;

typedef struct _AtspiAccessible AtspiAccessible;

namespace murmurine::testing {

// A running program's windows as a screen reader reaches them over AT-SPI:
// elements found by their accessible name, their actions run by name. Every
// call searches the program's tree afresh, so it sees pages shown since.
// The program must expose its tree (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1).
class AccessibleProgram {
 public:
  explicit AccessibleProgram(std::int64_t processId);
  ~AccessibleProgram();
  AccessibleProgram(const AccessibleProgram&) = delete;
  AccessibleProgram& operator=(const AccessibleProgram&) = delete;

  // Connects this process to the session's accessibility bus; false when the
  // session has none. Call once before the program starts, as a desktop
  // session brings the bus up before any application.
  static bool connectToAccessibilityBus();

  // Runs the action named `action` ("Press", "Toggle") of the first element
  // named `name` that offers it; false when there is none yet.
  bool doAction(const QString& name, const QString& action);
  // Whether the first element named `name` that can be toggled (a check box,
  // a switch) shows itself checked; nullopt while there is none.
  std::optional<bool> isChecked(const QString& name);

 private:
  // The program's application element, once it has registered.
  AtspiAccessible* application();

  std::int64_t processId_;
  AtspiAccessible* application_ = nullptr;
};

}  // namespace murmurine::testing
