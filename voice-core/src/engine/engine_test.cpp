/*
 * Tests the engine through its public calls: event delivery by way of the shared callback slot,
 * session values, saved settings, the process-wide analytics client and the voice model loaded at
 * creation. Each test declares its temporary data home before the engine, so it is in place when
 * the engine starts and is destroyed after it. The delivery tests hand the engine's own slot to
 * emit_event, as an engine thread would. The settings tests compare the value in memory with the
 * configuration file on disk.
 */
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "analytics/analytics.h"
#include "config/persistence.h"
#include "support/test_env.h"

namespace murmurine::engine {
namespace {

struct Recorded {
  std::vector<events::EventKind> kinds;
  std::vector<std::string> texts;
};

TEST(EmitEvent, DropsEventsUntilACallbackIsInstalled) {
  testing::TempDataHome data;
  Engine engine;
  // The slot still holds no callback, so this event is lost rather than queued: installing one
  // later does not bring it back.
  events::emit_event(engine.callback_slot(), events::EngineEvent::text(events::EventKind::Error, "dropped"));
  Recorded seen;
  engine.set_event_callback([&](events::EngineEvent event) {
    seen.kinds.push_back(event.kind());
    // A signal carries no text and text() returns null for it, so the two deliveries below add two
    // kinds but one text.
    if (event.text()) seen.texts.push_back(*event.text());
  });
  events::emit_event(engine.callback_slot(), events::EngineEvent::text(events::EventKind::Error, "delivered"));
  events::emit_event(engine.callback_slot(), events::EngineEvent::signal(events::EventKind::LoggedOut));
  EXPECT_EQ(seen.kinds, (std::vector{events::EventKind::Error, events::EventKind::LoggedOut}));
  EXPECT_EQ(seen.texts, std::vector<std::string>{"delivered"});
}

TEST(EmitEvent, SlotOutlivesTheEngineForThreadsThatHoldIt) {
  testing::TempDataHome data;
  // Declared outside the engine's scope because the callback refers to it and runs after the
  // engine is gone.
  std::atomic<int> delivered = 0;
  events::CallbackSlot slot;
  {
    Engine engine;
    engine.set_event_callback([&](events::EngineEvent) { ++delivered; });
    // Copying the slot reference shares ownership, which keeps the slot, and the callback stored
    // in it, alive past the closing brace.
    slot = engine.callback_slot();
  }
  events::emit_event(slot, events::EngineEvent::state(events::EngineState::Idle));
  EXPECT_EQ(delivered, 1);
}

TEST(EmitEvent, ReplacingTheCallbackWaitsForADeliveryInProgress) {
  testing::TempDataHome data;
  Engine engine;
  // in_first shows that the delivery has entered the callback, and so holds the slot's mutex;
  // release_first keeps it there until the replacement has been tried.
  std::atomic<bool> in_first = false, release_first = false;
  // Needs no lock of its own: both callbacks push while the slot's mutex is held, and the test
  // reads it after joining the threads.
  std::vector<std::string> order;
  engine.set_event_callback([&](events::EngineEvent) {
    in_first = true;
    while (!release_first) std::this_thread::yield();
    order.push_back("first");
  });
  std::thread deliverer(
      [&] { events::emit_event(engine.callback_slot(), events::EngineEvent::signal(events::EventKind::LoggedOut)); });
  while (!in_first) std::this_thread::yield();
  std::thread replacer([&] { engine.set_event_callback([&](events::EngineEvent) { order.push_back("second"); }); });
  // Gives the replacer time to reach the held mutex. A late start does not change the expected
  // order, since "second" is pushed only by the event sent after both joins.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  release_first = true;
  deliverer.join();
  replacer.join();
  events::emit_event(engine.callback_slot(), events::EngineEvent::signal(events::EventKind::LoggedOut));
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST(EmitEventDeathTest, ACallbackThatFailsPoisonsTheSlotForEveryLaterUser) {
  // This style runs the test binary anew for each death check, instead of continuing in a forked
  // copy of a process that may have threads. The new process repeats the throw below and so
  // poisons its own slot.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing::TempDataHome data;
  Engine engine;
  engine.set_event_callback([](events::EngineEvent) { throw std::runtime_error("callback failed"); });
  // The slot marks itself poisoned and rethrows, so the exception reaches the caller. Unwinding
  // also ends this thread's delivery record; otherwise the next event would be dropped as nested
  // and never reach the poisoned slot.
  EXPECT_THROW(events::emit_event(engine.callback_slot(), events::EngineEvent::signal(events::EventKind::LoggedOut)),
               std::runtime_error);
  EXPECT_DEATH(events::emit_event(engine.callback_slot(), events::EngineEvent::signal(events::EventKind::LoggedOut)),
               "\\[Murmurine\\] fatal: .*poisoned");
  // Storing takes the same checked lock as delivering, so a new callback cannot revive a poisoned
  // slot.
  EXPECT_DEATH(engine.set_event_callback([](events::EngineEvent) {}), "\\[Murmurine\\] fatal: .*poisoned");
}

TEST(EngineSessionValues, EmptyTextsClearTheKeyButNotTheBaseUrl) {
  testing::TempDataHome data;
  Engine engine;
  // For the base URL, unset and empty are different values: nullopt before the call, an empty
  // string after it.
  EXPECT_EQ(engine.base_url_slot()->copy(), std::nullopt);
  engine.set_api_base_url("");
  EXPECT_EQ(engine.base_url_slot()->copy(), "");
  engine.set_cloud_device_key("key-1");
  EXPECT_EQ(engine.device_key_slot()->copy(), "key-1");
  engine.set_cloud_device_key("");
  EXPECT_EQ(engine.device_key_slot()->copy(), std::nullopt);
  // Sets a key again, because the slot is already empty at this point and clearing it with nullopt
  // would otherwise prove nothing.
  engine.auth_set_device_key("key-2");
  engine.set_cloud_device_key(std::nullopt);
  EXPECT_EQ(engine.device_key_slot()->copy(), std::nullopt);
  engine.set_session_language("");
  EXPECT_EQ(engine.session_language(), std::nullopt);
}

TEST(EngineSettings, SettersChangeAndSaveExactMatchesOnly) {
  testing::TempDataHome data;
  Engine engine;
  // Names match by exact case, so "Dark" leaves the default Auto in place.
  engine.set_config_appearance("Dark");
  EXPECT_EQ(engine.config().appearance_mode, config::AppearanceMode::Auto);
  engine.set_config_appearance("dark");
  // The trailing space makes this an unknown name; it is not trimmed, and the mode stays Toggle.
  engine.set_config_activation_mode("push_to_talk ");
  EXPECT_EQ(engine.config().activation_mode, config::ActivationMode::Toggle);
  engine.set_config_activation_mode("voice_activated");
  engine.set_config_input_language("sv");
  engine.set_config_launch_at_login(true);
  engine.set_config_screen_capture(false);
  engine.set_config_sound_effect_style("");
  engine.set_config_input_device("hw:1");
  engine.set_config_shortcut("toggle", "");
  // Reads the file afresh and compares whole configurations, so a value left only in memory would
  // show up here.
  EXPECT_EQ(config::load_config(), engine.config()) << "every setter saved";
  EXPECT_EQ(engine.config().shortcut_toggle, "");
  EXPECT_EQ(engine.config().appearance_mode, config::AppearanceMode::Dark);
  EXPECT_EQ(engine.config().activation_mode, config::ActivationMode::VoiceActivated);

  // With the file gone, any save would create it again. "Toggle" differs from the accepted
  // "toggle" only in case.
  std::filesystem::remove(config::config_path());
  engine.set_config_shortcut("Toggle", "x");
  EXPECT_FALSE(std::filesystem::exists(config::config_path())) << "an unknown which saves nothing";
  EXPECT_EQ(engine.config().shortcut_toggle, "");
}

TEST(EngineSettings, AFailedSaveKeepsTheNewValue) {
  testing::TempDataHome data;
  Engine engine;
  // A folder in the file's place cannot be replaced by a file, even by root.
  std::filesystem::create_directories(config::config_path() / "occupied");
  ::testing::internal::CaptureStderr();
  // The setter has no result to report the failed save; it shows in the log line alone.
  engine.set_config_input_language("ja");
  const std::string log = ::testing::internal::GetCapturedStderr();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // leaves the reason after it open.
  EXPECT_EQ(log.rfind("[Murmurine] config: failed to write: ", 0), 0u) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
  EXPECT_NE(engine.config_json().find(R"("input_language":"ja")"), std::string::npos);
}

TEST(EngineSettings, CreationReadsTheFileOnce) {
  testing::TempDataHome data;
  std::filesystem::create_directories(data.product());
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // engine reads it.
  std::ofstream(config::config_path()) << R"({"input_language":"nl"})";
  Engine engine;
  EXPECT_EQ(engine.config().input_language, "nl");
  // Had the engine read the file again, the checks below would see "fi".
  std::ofstream(config::config_path()) << R"({"input_language":"fi"})";
  EXPECT_EQ(engine.config().input_language, "nl");
  EXPECT_NE(engine.config_json().find(R"("input_language":"nl")"), std::string::npos);
}

TEST(EngineAnalytics, EnginesShareOneProcessWideClient) {
  testing::TempDataHome data;
  const Engine first;
  analytics::Analytics* client = analytics::instance();
  ASSERT_NE(client, nullptr);
  { const Engine second; }
  const Engine third;
  // The second engine is destroyed before the third is created, so equal pointers show that an
  // engine's end does not replace the client.
  EXPECT_EQ(analytics::instance(), client);
  EXPECT_FALSE(std::filesystem::exists(data.product() / "analytics_state.json")) << "creation writes nothing";
}

TEST(EngineVoiceActivity, CreationLoadsTheEmbeddedModel) {
  testing::TempDataHome data;
  ::testing::internal::CaptureStderr();
  Engine engine;
  // Compares the whole of standard error, so any further line logged during creation fails the
  // test.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[Murmurine] Silero VAD model loaded\n");
  ASSERT_TRUE(engine.vad_engine());
  vad::VadSession session = engine.vad_engine()->open_session();
  // Two full windows of silence give two flags, one for each window, both false.
  session.push(std::vector<float>(2 * vad::kWindowSamples, 0.0f));
  EXPECT_EQ(session.window_flags(), (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace murmurine::engine
