#pragma once

#include <chrono>
#include <optional>

#include "platform/session_context.h"

namespace murmurine::platform {

class X11Workspace;

// The session context from the desktop's accessibility interface (AT-SPI2),
// with the PRIMARY selection as the fallback for the selected text. Each
// accessibility call has its own time-out and the whole capture a budget,
// so a hung application holds the main thread for the budget at most (plus
// one call's time-out). The accessibility bus is joined on the first
// capture, not at construction: joining may have the session start the bus's
// service, which the program's start does not wait for. Main thread only.
class AtspiSessionContextSource : public SessionContextSource {
 public:
  static constexpr std::chrono::milliseconds kCallTimeout{150};
  static constexpr std::chrono::milliseconds kBudget{600};
  static constexpr int kElementBudget = 3000;

  // `workspace` is not owned and must outlive the source.
  explicit AtspiSessionContextSource(X11Workspace& workspace);

  SessionContext captureSessionContext() override;

 private:
  // Joins the accessibility bus on the first call; whether it is there.
  bool hasAccessibility();

  X11Workspace& workspace_;
  std::optional<bool> hasAccessibility_;
};

}  // namespace murmurine::platform
