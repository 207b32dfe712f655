#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace murmurine {

// What a look at the channel found.
template <class T>
struct Received {
  std::optional<T> message;
  bool sender_gone = false;  // and nothing more will come once `message` is empty
};

// A channel of at most `capacity` messages from one sender to one receiver.
// Either end notices when the other is gone.
// Threads: any; all state is guarded by the mutex.
template <class T>
class ChannelState {
 public:
  explicit ChannelState(std::size_t capacity) : capacity_(capacity) {}

  bool send(T message) {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return queue_.size() < capacity_ || !receiver_alive_; });
    if (!receiver_alive_) return false;
    queue_.push_back(std::move(message));
    return true;
  }

  Received<T> try_receive() {
    std::lock_guard lock(mutex_);
    Received<T> received;
    received.sender_gone = !sender_alive_;
    if (queue_.empty()) return received;
    received.message = std::move(queue_.front());
    queue_.pop_front();
    room_.notify_one();
    return received;
  }

  void close_sender() {
    std::lock_guard lock(mutex_);
    sender_alive_ = false;
  }

  void close_receiver() {
    std::lock_guard lock(mutex_);
    receiver_alive_ = false;
    room_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable room_;
  const std::size_t capacity_;
  std::deque<T> queue_;         // guarded by mutex_
  bool sender_alive_ = true;    // guarded by mutex_
  bool receiver_alive_ = true;  // guarded by mutex_
};

// One end's reference to the channel; releasing it (destroyed, or replaced by
// assignment) closes that end, so the other side learns it is gone.
template <class T, void (ChannelState<T>::*Close)()>
class ChannelEnd {
 public:
  explicit ChannelEnd(std::shared_ptr<ChannelState<T>> state) : state_(std::move(state)) {}
  ChannelEnd(ChannelEnd&&) noexcept = default;
  ChannelEnd& operator=(ChannelEnd&& other) noexcept {
    if (this != &other) {
      release();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~ChannelEnd() { release(); }

 protected:
  ChannelState<T>& state() { return *state_; }

 private:
  void release() {
    if (state_) ((*state_).*Close)();
    state_.reset();
  }
  std::shared_ptr<ChannelState<T>> state_;
};

template <class T>
class ChannelSender : public ChannelEnd<T, &ChannelState<T>::close_sender> {
 public:
  using ChannelEnd<T, &ChannelState<T>::close_sender>::ChannelEnd;
  // Waits while the channel is full; false when the receiver is gone.
  bool send(T message) { return this->state().send(std::move(message)); }
};

template <class T>
class ChannelReceiver : public ChannelEnd<T, &ChannelState<T>::close_receiver> {
 public:
  using ChannelEnd<T, &ChannelState<T>::close_receiver>::ChannelEnd;
  // Takes the oldest message without waiting.
  Received<T> try_receive() { return this->state().try_receive(); }
};

template <class T>
std::pair<ChannelSender<T>, ChannelReceiver<T>> make_bounded_channel(std::size_t capacity) {
  auto state = std::make_shared<ChannelState<T>>(capacity);
  return {ChannelSender<T>(state), ChannelReceiver<T>(state)};
}

}  // namespace murmurine
