#pragma once

#include <functional>
#include <memory>

namespace murmurine::platform {

// A watch for the Escape key, in any application and in this program's own
// windows (where the key is consumed). It watches from its creation until it
// is destroyed.
class KeyWatch {
 public:
  virtual ~KeyWatch() = default;
};

class EscapeKeySource {
 public:
  virtual ~EscapeKeySource() = default;
  // `onEscape` runs on the main thread, on a later turn of the event loop,
  // each time Escape goes down while the watch lives. None when the desktop
  // refuses the watch.
  virtual std::unique_ptr<KeyWatch> watchEscape(std::function<void()> onEscape) = 0;
};

}  // namespace murmurine::platform
