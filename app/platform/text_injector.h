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
  // The target never came to the front: the text stays on the clipboard only.
  using Abandoned = std::function<void()>;

  virtual ~TextInjector() = default;

  // True when the paste is on its way or there is nothing to do (no target,
  // or one that has gone: the clipboard is then left alone); false when this
  // desktop cannot take synthetic keys, in which case the text is on the
  // clipboard. `abandoned` runs later on the main thread when the target
  // does not come to the front in time.
  virtual bool injectText(const QString& text, const std::optional<RunningApplication>& target,
                          Abandoned abandoned) = 0;
};

}  // namespace murmurine::platform
