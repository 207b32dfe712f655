#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace murmurine::audio::capture {

// Storage and indices of one single-producer single-consumer ring of mono
// samples. The indices only grow; a slot is index % capacity.
// Threads: `written` is stored by the producer only, `read` by the consumer
// only; each publishes with release and loads the other's with acquire.
struct SampleRingState {
  explicit SampleRingState(std::size_t capacity) : slots(capacity) {}
  std::vector<float> slots;
  alignas(64) std::atomic<std::size_t> written{0};
  alignas(64) std::atomic<std::size_t> read{0};
};

// The write end: used by the audio thread only. Never blocks or allocates;
// samples that do not fit are dropped, nothing in the ring is overwritten.
class SampleProducer {
 public:
  explicit SampleProducer(std::shared_ptr<SampleRingState> ring) : ring_(std::move(ring)) {}

  // Writes one sample if there is room; false when it was dropped.
  bool push(float sample) {
    if (room_ == 0 && refresh_room() == 0) return false;
    const std::size_t index = ring_->written.load(std::memory_order_relaxed);
    ring_->slots[index % ring_->slots.size()] = sample;
    ring_->written.store(index + 1, std::memory_order_release);
    --room_;
    return true;
  }

  // Writes as many leading samples as there is room for, in order, in at most
  // two block copies; returns how many were written.
  std::size_t push_slice(std::span<const float> samples);

 private:
  // Free slots as of now; the consumer may only ever add to them.
  std::size_t refresh_room();

  std::shared_ptr<SampleRingState> ring_;
  std::size_t room_ = 0;  // free slots known to this end, a lower bound
};

// The read end: used by the capture thread only.
class SampleConsumer {
 public:
  explicit SampleConsumer(std::shared_ptr<SampleRingState> ring) : ring_(std::move(ring)) {}

  // Moves up to out.size() of the oldest samples into `out`; returns how many.
  std::size_t pop(std::span<float> out);

 private:
  std::shared_ptr<SampleRingState> ring_;
};

// A ring of `capacity` samples; it lives as long as either end.
std::pair<SampleProducer, SampleConsumer> make_sample_ring(std::size_t capacity);

}  // namespace murmurine::audio::capture
