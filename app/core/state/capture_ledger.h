#pragma once

namespace murmurine::core {

// Pairs the engine's state events with the captures they belong to. Every
// capture raises listening once, at its start, and idle once, when its thread
// has ended. The engine accepts a new start while an earlier capture still
// uploads, so the late events of that earlier capture can arrive during the
// newer session; they must leave that session alone. Main thread only.
class CaptureLedger {
 public:
  void listeningStarted() { ++openCaptures_; }
  // An idle event: true when it ends the last open capture, false when it
  // belongs to an earlier capture while a newer one is still open.
  bool idleEndsLastCapture() {
    if (openCaptures_ > 0) --openCaptures_;
    return openCaptures_ == 0;
  }
  // A processing event arriving now may be an earlier capture's.
  bool newerCaptureOpen() const { return openCaptures_ > 1; }

 private:
  int openCaptures_ = 0;
};

}  // namespace murmurine::core
