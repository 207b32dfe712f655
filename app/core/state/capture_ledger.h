#pragma once

#include <deque>

namespace murmurine::core {

// Pairs the engine's events with the captures they belong to. Every capture
// raises listening once, at its start, then at most one result (a final
// text, an assistant answer or an error) and idle once, when its thread has
// ended. The engine accepts a new start while an earlier capture still
// uploads, so the late events of that earlier capture can arrive during a
// newer session; they must leave that session alone. Captures end in the
// order they started, and so do their results. Main thread only.
class CaptureLedger {
 public:
  // A start the engine accepted: its capture is open from now on, so that an
  // earlier capture's idle already on its way finds it.
  void captureStarted() {
    captures_.push_back({});
    ++startsNotYetHeard_;
  }
  // A listening event: of a start recorded above, or of one made elsewhere.
  void listeningStarted() {
    if (startsNotYetHeard_ > 0) {
      --startsNotYetHeard_;
    } else {
      captures_.push_back({});
    }
  }
  // The user gave up waiting for the newest capture's result.
  void abandonNewest() {
    if (!captures_.empty()) captures_.back().abandoned = true;
  }
  // A result event: true when it belongs to a capture the user abandoned.
  bool resultOfAbandonedCapture() {
    for (Capture& capture : captures_) {
      if (capture.resultSeen) continue;
      capture.resultSeen = true;
      return capture.abandoned;
    }
    return false;
  }
  // An idle event: true when it ends the last open capture, false when it
  // belongs to an earlier capture while a newer one is still open.
  bool idleEndsLastCapture() {
    if (!captures_.empty()) captures_.pop_front();
    return captures_.empty();
  }
  // A processing event arriving now may be an earlier capture's.
  bool newerCaptureOpen() const { return captures_.size() > 1; }

 private:
  struct Capture {
    bool resultSeen = false;
    bool abandoned = false;
  };
  std::deque<Capture> captures_;
  int startsNotYetHeard_ = 0;
};

}  // namespace murmurine::core
