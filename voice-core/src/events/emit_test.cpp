#include "events/emit.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace murmurine::events {
namespace {

TEST(EmitEvent, AnEventRaisedInsideTheCallbackIsDroppedNotDeadlocked) {
  auto slot = std::make_shared<SharedSlot<EventCallback>>();
  std::vector<EventKind> received;
  slot->store(EventCallback([&](EngineEvent event) {
    received.push_back(event.kind());
    if (event.kind() == EventKind::VocabError) emit_event(slot, EngineEvent::text(EventKind::StatsError, "inner"));
  }));
  ::testing::internal::CaptureStderr();
  emit_event(slot, EngineEvent::text(EventKind::VocabError, "outer"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[Murmurine] an event raised inside the callback was dropped\n");
  // Other threads, and this one after the callback, deliver as before.
  std::thread([&] { emit_event(slot, EngineEvent::signal(EventKind::LoggedOut)); }).join();
  emit_event(slot, EngineEvent::signal(EventKind::FeedbackSubmitted));
  EXPECT_EQ(received, (std::vector{EventKind::VocabError, EventKind::LoggedOut, EventKind::FeedbackSubmitted}));
}

}  // namespace
}  // namespace murmurine::events
