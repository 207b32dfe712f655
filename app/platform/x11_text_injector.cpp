#include "platform/x11_text_injector.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include "platform/terminal_applications.h"
#include "platform/x11_display.h"

// Xlib's macros clash with Qt's names: after every Qt header.
// clang-format off
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
// clang-format on

namespace murmurine::platform {

X11TextInjector::X11TextInjector(Workspace& workspace) : workspace_(workspace), display_(openApplicationDisplay()) {
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  canSynthesizeKeys_ = display_ && XTestQueryExtension(display_, &event, &error, &major, &minor);
}

X11TextInjector::~X11TextInjector() {
  if (display_) XCloseDisplay(display_);
}

bool X11TextInjector::injectText(const QString& text, const std::optional<RunningApplication>& target,
                                 Abandoned abandoned) {
  if (!target || workspace_.isTerminated(*target)) return true;
  QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
  if (!canSynthesizeKeys_) return false;

  workspace_.activate(*target);
  if (isFrontmost(*target)) {
    schedulePaste(*target);
  } else {
    QTimer::singleShot(kFrontmostPollMs, &scheduler_,
                       [this, target = *target, abandoned] { waitForFrontmost(target, 0, abandoned); });
  }
  return true;
}

bool X11TextInjector::isFrontmost(const RunningApplication& target) {
  const std::optional<RunningApplication> front = workspace_.frontmostApplication();
  return front && front->windowId == target.windowId;
}

void X11TextInjector::waitForFrontmost(const RunningApplication& target, int attempt, Abandoned abandoned) {
  if (isFrontmost(target)) {
    schedulePaste(target);
  } else if (attempt >= kLastFrontmostAttempt) {
    // A keystroke now would land in whatever window is in front.
    if (abandoned) abandoned();
  } else {
    QTimer::singleShot(kFrontmostPollMs, &scheduler_,
                       [this, target, attempt, abandoned] { waitForFrontmost(target, attempt + 1, abandoned); });
  }
}

void X11TextInjector::schedulePaste(const RunningApplication& target) {
  const bool withShift = target.applicationId && isTerminalApplication(*target.applicationId);
  QTimer::singleShot(kPasteDelayMs, &scheduler_, [this, withShift] { postPasteKeystroke(withShift); });
}

void X11TextInjector::postPasteKeystroke(bool withShift) {
  const KeyCode control = XKeysymToKeycode(display_, XK_Control_L);
  const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
  const KeyCode v = XKeysymToKeycode(display_, XK_v);
  if (!control || !shift || !v) return;
  releaseHeldModifiers();
  XTestFakeKeyEvent(display_, control, True, CurrentTime);
  if (withShift) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
  XTestFakeKeyEvent(display_, v, True, CurrentTime);
  // The server holds V down for a moment; the main thread does not wait.
  XTestFakeKeyEvent(display_, v, False, kKeyHoldMs);
  if (withShift) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
  XTestFakeKeyEvent(display_, control, False, CurrentTime);
  XFlush(display_);
}

void X11TextInjector::releaseHeldModifiers() {
  char keys[32] = {};
  XQueryKeymap(display_, keys);
  XModifierKeymap* modifiers = XGetModifierMapping(display_);
  if (!modifiers) return;
  for (int i = 0; i < 8 * modifiers->max_keypermod; ++i) {
    const KeyCode code = modifiers->modifiermap[i];
    if (code && (keys[code / 8] & (1 << (code % 8)))) XTestFakeKeyEvent(display_, code, False, CurrentTime);
  }
  XFreeModifiermap(modifiers);
}

}  // namespace murmurine::platform
