#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/running_application.h"

namespace murmurine::platform {

// Delivers a finished text into the application the user works in: the text
// goes on the clipboard, the application comes back to the front, and a paste
// keystroke follows. Main thread only.
class TextInjector {
 public:
  // Whether the text landed: true once the paste keystroke went to the
  // target, or when there was nothing to do; false when the paste cannot
  // land (the target never came to the front, or the keyboard has no key to
  // paste with), the text then staying on the clipboard only.
  using Delivered = std::function<void(bool pasted)>;

  virtual ~TextInjector() = default;

  // True when the paste is on its way or there is nothing to do (no target,
  // or one that has gone: the clipboard is then left alone); false when this
  // desktop cannot take synthetic keys, in which case the text is on the
  // clipboard. After a true result `delivered` runs once on the main thread:
  // at once when there was nothing to do, else when the paste went out or
  // could not.
  virtual bool injectText(const QString& text, const std::optional<RunningApplication>& target,
                          Delivered delivered) = 0;
};

}  // namespace murmurine::platform
