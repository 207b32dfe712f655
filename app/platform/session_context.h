#pragma once

#include <QString>
#include <optional>

namespace murmurine::platform {

// What the user looks at when an assistant request starts. Every field is
// absent when its source is missing, fails or gives an empty text.
struct SessionContext {
  std::optional<QString> appName{};
  std::optional<QString> bundleIdentifier{};
  std::optional<QString> windowTitle{};
  std::optional<QString> selectedText{};  // at most 2000 characters
  std::optional<QString> visibleContext{};
  std::optional<QString> focusedFieldValue{};  // at most 500 characters

  bool operator==(const SessionContext&) const = default;
};

// Gathers the context of the application in front (or, when this program is
// in front, of the one the user worked in last), within a bounded time.
// Main thread only.
class SessionContextSource {
 public:
  virtual ~SessionContextSource() = default;
  virtual SessionContext captureSessionContext() = 0;
};

}  // namespace murmurine::platform
