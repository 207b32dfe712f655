#pragma once

#include <QObject>

#include "platform/text_injector.h"
#include "platform/workspace.h"

typedef struct _XDisplay Display;

namespace murmurine::platform {

// Pastes through the CLIPBOARD selection (this program keeps serving it) and
// an XTest Control+V, Control+Shift+V for terminals, sent once the target's
// window is the active one. When the target does not come to the front
// within about 0.8 s, nothing is typed: the text stays on the clipboard and
// `abandoned` runs. Modifiers the user still holds are released first, so
// the keystroke carries Control (and Shift) alone. Main thread only.
class X11TextInjector : public TextInjector {
 public:
  static constexpr int kFrontmostPollMs = 20;
  static constexpr int kLastFrontmostAttempt = 40;
  static constexpr int kPasteDelayMs = 15;
  static constexpr int kKeyHoldMs = 10;

  // `workspace` is not owned and must outlive the injector.
  explicit X11TextInjector(Workspace& workspace);
  ~X11TextInjector() override;
  X11TextInjector(const X11TextInjector&) = delete;
  X11TextInjector& operator=(const X11TextInjector&) = delete;

  bool injectText(const QString& text, const std::optional<RunningApplication>& target, Abandoned abandoned) override;

 private:
  bool isFrontmost(const RunningApplication& target);
  void waitForFrontmost(const RunningApplication& target, int attempt, Abandoned abandoned);
  void schedulePaste(const RunningApplication& target);
  void postPasteKeystroke(bool withShift);
  void releaseHeldModifiers();

  Workspace& workspace_;
  Display* display_;
  bool canSynthesizeKeys_ = false;
  // The context of the scheduled steps: none runs after the injector is gone.
  QObject scheduler_;
};

}  // namespace murmurine::platform
