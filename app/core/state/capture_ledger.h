#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <utility>

namespace murmurine::core {

// Ties the engine's capture events to the session on screen by the identity
// of the capture each one carries. The engine accepts a new start while an
// earlier capture still uploads, and the answers of two captures may come in
// any order, so an event is judged by whose it is, never by when it comes:
// the session's own capture moves the session, the result of a capture the
// user gave up on lands nowhere, and the states of any other capture leave the
// session alone. Main thread only.
class CaptureLedger {
 public:
  using CaptureId = std::uint32_t;

  // The session on screen records capture `id`: known from the start the
  // engine accepted, and again from that capture's listening event.
  void sessionStarted(CaptureId id) { session_ = id; }
  // The session's capture has started and not yet ended.
  bool sessionOpen() const { return session_.has_value(); }
  bool isSessionCapture(CaptureId id) const { return session_ == id; }

  // The user stopped waiting for the session's capture: the session ends now,
  // and the capture's result, whenever it comes, is dropped.
  void abandonSession() {
    if (session_) abandoned_.insert(*std::exchange(session_, std::nullopt));
  }
  // A result (text, answer or error) of capture `id` must be dropped.
  bool isAbandoned(CaptureId id) const { return abandoned_.contains(id); }

  // Capture `id` has ended (its idle state): true when it was the session's.
  bool captureEnded(CaptureId id) {
    abandoned_.erase(id);
    if (session_ != id) return false;
    session_.reset();
    return true;
  }

 private:
  std::optional<CaptureId> session_;
  std::set<CaptureId> abandoned_;  // until each one's idle state
};

}  // namespace murmurine::core
