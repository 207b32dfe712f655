/*
 * Checks the ring's order, dropping and hand-over between threads by driving both ends of a small
 * ring. The first two tests use one thread, so each count is exact. The last runs a writer thread
 * against the test thread and compares all that was received with the numbers sent.
 */
#include "audio/capture/sample_ring.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <thread>
#include <vector>

namespace murmurine::audio::capture {
namespace {

using ::testing::ElementsAre;

std::vector<float> pop_all(SampleConsumer& consumer, std::size_t at_most) {
  std::vector<float> out(at_most);
  // Cuts the buffer to the count popped, so an empty ring gives an empty vector.
  out.resize(consumer.pop(out));
  return out;
}

TEST(SampleRingTest, KeepsOrderAcrossTheEndOfTheStorage) {
  auto [producer, consumer] = make_sample_ring(4);
  const std::vector<float> first{1, 2, 3};
  EXPECT_EQ(producer.push_slice(first), 3u);
  EXPECT_THAT(pop_all(consumer, 2), ElementsAre(1, 2));

  // Slots 3, 0 and 1 now: the bulk write and the read both wrap.
  const std::vector<float> second{4, 5, 6};
  EXPECT_EQ(producer.push_slice(second), 3u);
  EXPECT_THAT(pop_all(consumer, 10), ElementsAre(3, 4, 5, 6));
  EXPECT_THAT(pop_all(consumer, 10), ElementsAre());
}

TEST(SampleRingTest, WhenFullDropsTheNewestAndKeepsWhatIsThere) {
  auto [producer, consumer] = make_sample_ring(3);
  const std::vector<float> samples{1, 2, 3, 4, 5};
  EXPECT_EQ(producer.push_slice(samples), 3u);
  // The slice used up the known room, and a refresh still finds 3 - (3 - 0) = 0 free slots.
  EXPECT_FALSE(producer.push(9));
  EXPECT_THAT(pop_all(consumer, 1), ElementsAre(1));
  // The room the reader made is seen again.
  EXPECT_TRUE(producer.push(7));
  EXPECT_FALSE(producer.push(8));
  EXPECT_THAT(pop_all(consumer, 10), ElementsAre(2, 3, 7));
}

TEST(SampleRingTest, HandsEverySampleOverBetweenTwoThreadsInOrder) {
  constexpr std::size_t kTotal = 200000;
  auto [producer, consumer] = make_sample_ring(257);
  // Alternates bulk and single writes, so both paths race the reader.
  std::thread writer([&producer] {
    std::size_t next = 0;
    bool bulk = true;
    std::vector<float> block(31);
    while (next < kTotal) {
      const std::size_t count = std::min(block.size(), kTotal - next);
      std::iota(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(count), static_cast<float>(next));
      // Advances only by what was accepted, so samples dropped by a full ring are generated again
      // on the next pass: if 10 of 31 fit, the next block starts 10 further on.
      next += bulk ? producer.push_slice(std::span(block).first(count)) : (producer.push(block[0]) ? 1 : 0);
      bulk = !bulk;
    }
  });
  std::vector<float> received;
  std::vector<float> batch(100);
  // An empty ring pops 0 samples and the loop simply tries again until the full total has arrived.
  while (received.size() < kTotal) {
    const std::size_t count = consumer.pop(batch);
    received.insert(received.end(), batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(count));
  }
  writer.join();
  for (std::size_t i = 0; i < kTotal; ++i) ASSERT_EQ(received[i], static_cast<float>(i)) << "at " << i;
}

}  // namespace
}  // namespace murmurine::audio::capture
