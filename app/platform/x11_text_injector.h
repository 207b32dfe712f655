#pragma once

#include <QObject>

#include "platform/text_injector.h"
#include "platform/workspace.h"
#include "platform/x11_keyboard_layout.h"

typedef struct _XDisplay Display;

namespace murmurine::platform {

// Pastes through the CLIPBOARD selection (this program keeps serving it) and
// an XTest keystroke sent once the target's window is the active one: the
// keys the target pastes with as installed (pasteKeysOf()), where the
// paste character is the key that types it in the layout active at that
// moment. For targets that paste with Shift+Insert the text also goes on
// PRIMARY, which they read. When the target does not come to the front
// within about 0.8 s, nothing is typed and the text stays on the clipboard.
// Modifiers the user still holds are released first, so the keystroke
// carries its own modifiers alone. Main thread only.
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

  bool injectText(const QString& text, const std::optional<RunningApplication>& target, Delivered delivered) override;

 private:
  bool isFrontmost(const RunningApplication& target);
  void waitForFrontmost(const RunningApplication& target, int attempt, Delivered delivered);
  void schedulePaste(const RunningApplication& target, Delivered delivered);
  // False when the keyboard has no key for the keystroke.
  bool postPasteKeystroke(PasteKeys keys);
  void releaseHeldModifiers();

  Workspace& workspace_;
  Display* display_;
  bool canSynthesizeKeys_ = false;
  X11KeyboardLayout keyboardLayout_;
  // The context of the scheduled steps: none runs after the injector is gone.
  QObject scheduler_;
};

}  // namespace murmurine::platform
