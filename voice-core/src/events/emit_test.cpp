/*
 * Tests what emit_event does when a callback raises events itself, on bare slots without an
 * engine. An event is dropped with a log line if its slot is already delivering on the same
 * thread, directly or further out in a chain of nested deliveries; other threads and other slots
 * still deliver.
 */
#include "events/emit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace murmurine::events {
namespace {

TEST(EmitEvent, AnEventRaisedInsideTheCallbackIsDroppedNotDeadlocked) {
  auto slot = std::make_shared<SharedSlot<EventCallback>>();
  std::vector<EventKind> received;
  slot->store(EventCallback([&](EngineEvent event) {
    received.push_back(event.kind());
    // Runs while this thread holds the slot's mutex, so trying to lock it again would hang the
    // test. The StatsError event must therefore be missing from the received kinds.
    if (event.kind() == EventKind::VocabError) emit_event(slot, EngineEvent::text(EventKind::StatsError, "inner"));
  }));
  ::testing::internal::CaptureStderr();
  emit_event(slot, EngineEvent::text(EventKind::VocabError, "outer"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[Murmurine] an event raised inside the callback was dropped\n");
  // Other threads, and this one after the callback, deliver as before.
  std::thread([&] { emit_event(slot, EngineEvent::signal(EventKind::LoggedOut)); }).join();
  // Shows that the delivery record was removed when the outer callback returned; had it stayed,
  // this event would be dropped too.
  emit_event(slot, EngineEvent::signal(EventKind::FeedbackSubmitted));
  EXPECT_EQ(received, (std::vector{EventKind::VocabError, EventKind::LoggedOut, EventKind::FeedbackSubmitted}));
}

TEST(EmitEvent, ACallbackThatMakesAnotherSlotDeliverStillCannotRaiseOnItsOwn) {
  auto first = std::make_shared<SharedSlot<EventCallback>>();
  auto second = std::make_shared<SharedSlot<EventCallback>>();
  std::vector<std::string> received;
  second->store(EventCallback([&](EngineEvent event) {
    received.push_back("second " + *event.text());
    // The innermost delivery is now the second slot's, so the first is found only by following the
    // chain outward.
    emit_event(first, EngineEvent::text(EventKind::Error, "from inside the second"));
  }));
  first->store(EventCallback([&](EngineEvent event) {
    received.push_back("first " + *event.text());
    if (*event.text() != "outer") return;
    emit_event(second, EngineEvent::text(EventKind::Error, "nested"));
    // The nested delivery has ended, but the first slot's own is still running, so this event is
    // dropped as well.
    emit_event(first, EngineEvent::text(EventKind::Error, "after the nested delivery"));
  }));
  ::testing::internal::CaptureStderr();
  emit_event(first, EngineEvent::text(EventKind::Error, "outer"));
  // One line comes from inside the second callback and one from the first callback after it.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[Murmurine] an event raised inside the callback was dropped\n"
            "[Murmurine] an event raised inside the callback was dropped\n");
  EXPECT_EQ(received, (std::vector<std::string>{"first outer", "second nested"}));
}

}  // namespace
}  // namespace murmurine::events
