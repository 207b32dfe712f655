#pragma once

#include <QByteArray>
#include <optional>

typedef struct _XDisplay Display;

namespace murmurine::platform {

// The name of the display the application uses (a display chosen on the
// command line counts; empty means the default one); none off X11.
std::optional<QByteArray> applicationDisplayName();

// A connection of its own to the display the application uses; none off X11
// or when it cannot open. The caller closes it with XCloseDisplay.
Display* openApplicationDisplay();

// Catches the X errors of one display while it lives, instead of the
// default handler ending the process. Main thread only.
class X11ErrorTrap {
 public:
  explicit X11ErrorTrap(Display* display);
  ~X11ErrorTrap();
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

  // The first error since the trap was set (after a round trip); 0 for none.
  int errorCode();

 private:
  Display* display_;
  void* previousHandler_;
};

}  // namespace murmurine::platform
