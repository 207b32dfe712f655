#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <chrono>
#include <functional>

#include "platform/accessible_element.h"
#include "platform/running_application.h"
#include "platform/session_context.h"

namespace murmurine::platform {

// What a capture may spend: time and elements read. Once either is spent,
// every walk stops where it is and the capture returns what it has.
class CaptureBudget {
 public:
  CaptureBudget(std::chrono::milliseconds time, int elements) : deadline_(time), elementsLeft_(elements) {}

  // Counts one element about to be read; false once the budget is spent.
  bool take() {
    if (isSpent()) return false;
    --elementsLeft_;
    return true;
  }
  bool isSpent() const { return elementsLeft_ <= 0 || deadline_.hasExpired(); }

 private:
  QDeadlineTimer deadline_;
  int elementsLeft_;
};

// The application whose context counts: the one in front, unless that is
// this program (by identifier, two absent ones equal), in which case the
// first of `recentApplications` (most recent first) that is another one.
std::optional<RunningApplication> chooseContextTarget(const std::optional<RunningApplication>& frontmost,
                                                      const std::optional<QString>& ownApplicationId,
                                                      const QList<RunningApplication>& recentApplications);

// The text the user selected, from outside the accessibility tree (the
// PRIMARY selection when the target owns it); none otherwise.
using SelectionFallback = std::function<std::optional<QString>()>;

// The context of `target`: its name and identifier, then what its
// accessibility tree (none when the desktop offers none) says within the
// budget. Code editors give their selection and the window's text;
// terminals their visible text only; other applications the selection
// (else the fallback's), or the focused field's value and the text around
// it. Password fields are never read.
SessionContext captureContext(const RunningApplication& target, AccessibleApplication* accessible,
                              const SelectionFallback& selectionFallback, CaptureBudget& budget);

}  // namespace murmurine::platform
