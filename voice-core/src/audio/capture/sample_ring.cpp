/*
 * Moves blocks of samples through a ring shared by one producer and one consumer. Each end finds
 * how much it can move from both indices, copies in up to two pieces around the end of the
 * storage, and publishes its own index last.
 */
#include "audio/capture/sample_ring.h"

#include <algorithm>

namespace murmurine::audio::capture {

std::size_t SampleProducer::refresh_room() {
  const std::size_t written = ring_->written.load(std::memory_order_relaxed);
  const std::size_t read = ring_->read.load(std::memory_order_acquire);
  // With 4 slots, 3 written and 2 read, one sample is waiting and 3 slots are free.
  room_ = ring_->slots.size() - (written - read);
  return room_;
}

std::size_t SampleProducer::push_slice(std::span<const float> samples) {
  const std::size_t count = std::min(samples.size(), refresh_room());
  if (count == 0) return 0;
  const std::size_t capacity = ring_->slots.size();
  const std::size_t index = ring_->written.load(std::memory_order_relaxed);
  const std::size_t start = index % capacity;
  // With capacity 4, index 3 and count 3, one sample goes to slot 3 and two to slots 0 and 1.
  const std::size_t first = std::min(count, capacity - start);
  std::copy_n(samples.begin(), first, ring_->slots.begin() + start);
  std::copy_n(samples.begin() + first, count - first, ring_->slots.begin());
  ring_->written.store(index + count, std::memory_order_release);
  room_ -= count;
  return count;
}

std::size_t SampleConsumer::pop(std::span<float> out) {
  const std::size_t read = ring_->read.load(std::memory_order_relaxed);
  const std::size_t available = ring_->written.load(std::memory_order_acquire) - read;
  const std::size_t count = std::min(out.size(), available);
  if (count == 0) return 0;
  const std::size_t capacity = ring_->slots.size();
  const std::size_t start = read % capacity;
  const std::size_t first = std::min(count, capacity - start);
  std::copy_n(ring_->slots.begin() + start, first, out.begin());
  std::copy_n(ring_->slots.begin(), count - first, out.begin() + first);
  // Stored only after the copy, since the producer may overwrite these slots once it sees the new
  // index.
  ring_->read.store(read + count, std::memory_order_release);
  return count;
}

std::pair<SampleProducer, SampleConsumer> make_sample_ring(std::size_t capacity) {
  auto ring = std::make_shared<SampleRingState>(capacity);
  return {SampleProducer(ring), SampleConsumer(ring)};
}

}  // namespace murmurine::audio::capture
