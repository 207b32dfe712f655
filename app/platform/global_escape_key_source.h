#pragma once

#include "platform/escape_key_source.h"
#include "platform/global_key_source.h"

namespace murmurine::platform {

// The Escape watch over the session's key source: Escape going down in any
// application, while this program's own windows never receive it (an
// application-wide event filter swallows it). Main thread only.
class GlobalEscapeKeySource : public EscapeKeySource {
 public:
  // `keys` is not owned and must outlive every watch.
  explicit GlobalEscapeKeySource(GlobalKeySource& keys) : keys_(keys) {}

  std::unique_ptr<KeyWatch> watchEscape(std::function<void()> onEscape) override;

 private:
  GlobalKeySource& keys_;
};

}  // namespace murmurine::platform
