#pragma once

#include <QString>

typedef struct _XDisplay Display;

namespace murmurine::bench {

// Sees, from outside, when a program first draws into a top-level window of
// a given title: it watches every top-level window from its creation on and
// reports the first drawing (X Damage) into one whose title matches. Make it
// before launching the program, so that no window is created unseen.
class FirstFrameWatch {
 public:
  FirstFrameWatch();
  ~FirstFrameWatch();
  FirstFrameWatch(const FirstFrameWatch&) = delete;
  FirstFrameWatch& operator=(const FirstFrameWatch&) = delete;

  // False without a display or its Damage extension.
  bool isReady() const { return display_ != nullptr && damageEvent_ >= 0; }
  // Waits until a window titled `title` has been drawn into; false after
  // `timeoutMs`.
  bool waitForFrame(const QString& title, int timeoutMs);

 private:
  Display* display_ = nullptr;
  int damageEvent_ = -1;
};

}  // namespace murmurine::bench
