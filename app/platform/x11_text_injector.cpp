/*
 * Puts text on the clipboard, brings the target's window to the front and sends it a synthetic
 * paste keystroke, in steps spread over timers so that the main thread is not blocked.
 * injectText() starts the chain, waitForFrontmost() polls until the window is active,
 * schedulePaste() leaves a short pause and postPasteKeystroke() sends the events. The `delivered`
 * callback travels along with the steps, and the one that ends the chain calls it. injectText()
 * has usually returned by then, so its result cannot tell whether the paste worked.
 */
#include "platform/x11_text_injector.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include "platform/terminal_applications.h"
#include "platform/x11_display.h"

// Xlib's macros clash with Qt's names: after every Qt header.
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
// clang-format on

namespace murmurine::platform {

X11TextInjector::X11TextInjector(Workspace& workspace) : workspace_(workspace), display_(openApplicationDisplay()) {
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  // A null display leaves this false, and injectText() then returns before the steps that pass
  // display_ to X calls.
  canSynthesizeKeys_ = display_ && XTestQueryExtension(display_, &event, &error, &major, &minor);
}

X11TextInjector::~X11TextInjector() {
  if (display_) XCloseDisplay(display_);
}

bool X11TextInjector::injectText(const QString& text, const std::optional<RunningApplication>& target,
                                 Delivered delivered) {
  if (!target || workspace_.isTerminated(*target)) {
    if (delivered) delivered(true);
    return true;
  }
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(text, QClipboard::Clipboard);
  if (pasteKeysOf(target->applicationId) == PasteKeys::ShiftInsert) clipboard->setText(text, QClipboard::Selection);
  // The text stays on the clipboard here and `delivered` is not called: the returned false is the
  // caller's only sign.
  if (!canSynthesizeKeys_) return false;

  workspace_.activate(*target);
  if (isFrontmost(*target)) {
    schedulePaste(*target, std::move(delivered));
  } else {
    // Attempt 0 runs after 20 ms and attempt 40, the last, after about 41 × 20 = 820 ms.
    QTimer::singleShot(kFrontmostPollMs, &scheduler_, [this, target = *target, delivered = std::move(delivered)] {
      waitForFrontmost(target, 0, delivered);
    });
  }
  return true;
}

bool X11TextInjector::isFrontmost(const RunningApplication& target) {
  const std::optional<RunningApplication> front = workspace_.frontmostApplication();
  return front && front->windowId == target.windowId;
}

void X11TextInjector::waitForFrontmost(const RunningApplication& target, int attempt, Delivered delivered) {
  if (isFrontmost(target)) {
    schedulePaste(target, std::move(delivered));
  } else if (attempt >= kLastFrontmostAttempt) {
    // A keystroke now would land in whatever window is in front.
    if (delivered) delivered(false);
  } else {
    QTimer::singleShot(kFrontmostPollMs, &scheduler_, [this, target, attempt, delivered = std::move(delivered)] {
      waitForFrontmost(target, attempt + 1, delivered);
    });
  }
}

void X11TextInjector::schedulePaste(const RunningApplication& target, Delivered delivered) {
  const PasteKeys keys = pasteKeysOf(target.applicationId);
  QTimer::singleShot(kPasteDelayMs, &scheduler_, [this, keys, delivered = std::move(delivered)] {
    const bool pasted = postPasteKeystroke(keys);
    if (delivered) delivered(pasted);
  });
}

bool X11TextInjector::postPasteKeystroke(PasteKeys keys) {
  // The keystroke is looked up before any event is sent, so a layout without the key leaves the
  // user's held modifiers alone.
  const std::optional<PasteKeystroke> keystroke = keyboardLayout_.pasteKeystroke(keys);
  if (!keystroke) return false;
  releaseHeldModifiers();
  for (const xkb_keycode_t modifier : keystroke->modifiers) XTestFakeKeyEvent(display_, modifier, True, CurrentTime);
  XTestFakeKeyEvent(display_, keystroke->key, True, CurrentTime);
  // The server holds the key down for a moment; the main thread does not wait.
  XTestFakeKeyEvent(display_, keystroke->key, False, kKeyHoldMs);
  for (auto modifier = keystroke->modifiers.rbegin(); modifier != keystroke->modifiers.rend(); ++modifier) {
    XTestFakeKeyEvent(display_, *modifier, False, CurrentTime);
  }
  XFlush(display_);
  return true;
}

void X11TextInjector::releaseHeldModifiers() {
  char keys[32] = {};
  XQueryKeymap(display_, keys);
  XModifierKeymap* modifiers = XGetModifierMapping(display_);
  if (!modifiers) return;
  // The mapping has max_keypermod slots for each of the 8 modifiers, and a zero marks an unused
  // slot. The key map holds one bit per keycode: keycode 50 is bit 2 of byte 6.
  for (int i = 0; i < 8 * modifiers->max_keypermod; ++i) {
    const KeyCode code = modifiers->modifiermap[i];
    if (code && (keys[code / 8] & (1 << (code % 8)))) XTestFakeKeyEvent(display_, code, False, CurrentTime);
  }
  XFreeModifiermap(modifiers);
}

}  // namespace murmurine::platform
