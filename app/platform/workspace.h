#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/running_application.h"

namespace murmurine::platform {

// The desktop around the program: which application is in front, bringing
// one back to the front, a picture of its window, and the clipboard's text.
// Main thread only.
class Workspace {
 public:
  virtual ~Workspace() = default;

  // The application whose window has the focus; none when no window has it.
  virtual std::optional<RunningApplication> frontmostApplication() = 0;
  // This program's own identifier and name, as frontmostApplication gives them.
  virtual std::optional<QString> ownApplicationId() = 0;
  virtual QString ownApplicationName() = 0;
  // Whether the application's process or window has gone.
  virtual bool isTerminated(const RunningApplication& application) = 0;
  // Gives the application's window the focus again.
  virtual void activate(const RunningApplication& application) = 0;
  // A JPEG (quality 70) of the application's window; none when it cannot be
  // taken.
  virtual std::optional<QByteArray> windowScreenshotJpeg(const RunningApplication& application) = 0;
  // The clipboard's plain text; none when it holds no text.
  virtual std::optional<QString> clipboardText() = 0;
};

}  // namespace murmurine::platform
