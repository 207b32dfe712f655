/*
 * Exercises the two ends of a channel: delivery order, what the receiver learns when the sender
 * goes, and a send that fails for want of a receiver. An end is dropped by moving it into a local
 * whose scope then ends.
 */
#include "common/bounded_channel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace murmurine {
namespace {

TEST(BoundedChannelTest, DeliversInOrderAndTellsWhenTheSenderIsGone) {
  auto [sender, receiver] = make_bounded_channel<int>(2);
  EXPECT_FALSE(receiver.try_receive().message);
  EXPECT_TRUE(sender.send(1));
  EXPECT_TRUE(sender.send(2));
  { auto gone = std::move(sender); }
  // Messages sent before the sender went are still delivered.
  Received<int> first = receiver.try_receive();
  // sender_gone is already true alongside this message, so a receiver may stop only once message
  // is empty too.
  EXPECT_EQ(first.message, 1);
  EXPECT_EQ(receiver.try_receive().message, 2);
  Received<int> last = receiver.try_receive();
  EXPECT_FALSE(last.message);
  EXPECT_TRUE(last.sender_gone);
}

TEST(BoundedChannelTest, ReplacingASenderClosesTheOldChannel) {
  auto [old_sender, old_receiver] = make_bounded_channel<int>(1);
  auto [new_sender, new_receiver] = make_bounded_channel<int>(1);
  // The assignment closes the old channel before taking the new state. new_sender is left empty,
  // and its destruction closes nothing.
  old_sender = std::move(new_sender);
  EXPECT_TRUE(old_receiver.try_receive().sender_gone);
  EXPECT_FALSE(new_receiver.try_receive().sender_gone);
}

TEST(BoundedChannelTest, SendFailsOnceTheReceiverIsGoneEvenWhileWaitingForRoom) {
  auto [sender, receiver] = make_bounded_channel<int>(1);
  ASSERT_TRUE(sender.send(1));
  std::thread drop_receiver([&receiver = receiver] {
    // Gives the main thread time to block on the full queue. If the drop came first, send would
    // still return false.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto gone = std::move(receiver);
  });
  EXPECT_FALSE(sender.send(2));  // full: waits until the receiver is dropped
  drop_receiver.join();
}

}  // namespace
}  // namespace murmurine
