// The C interface as the application uses it: through the shared library.
#include <gtest/gtest.h>

#include <string>

#include "murmurine/voice.h"
#include "support/event_recorder.h"
#include "support/test_api_server.h"
#include "support/test_env.h"
#include "support/voice_event_recorder.h"

namespace {

// Copies before releasing, since the text belongs to the library and is gone after
// voice_string_free. The pointer must not be null, because std::string cannot be built from one.
std::string take(char* text) {
  std::string copy = text;
  voice_string_free(text);
  return copy;
}

// Gives each test its own engine. The data_ member is built before SetUp creates the engine and
// destroyed after TearDown has released it, so it covers the engine's whole life.
class VoiceInterface : public ::testing::Test {
 protected:
  void SetUp() override { engine_ = voice_engine_create(); }
  void TearDown() override { voice_engine_destroy(engine_); }
  std::string config() { return take(voice_config_get(engine_)); }

  murmurine::testing::TempDataHome data_;
  VoiceEngine* engine_ = nullptr;
};

TEST_F(VoiceInterface, VersionAndNullReleases) {
  EXPECT_EQ(take(voice_engine_version()), "0.1.0");
  voice_string_free(nullptr);
  voice_engine_destroy(nullptr);
}

// Compares the whole string, so member order and the lack of spaces are part of what is checked.
// The toggle shortcut shows the escaping: two backslashes in the JSON stand for one in the value.
TEST_F(VoiceInterface, DefaultConfigIsCompactJson) {
  EXPECT_EQ(config(),
            "{\"launch_at_login\":false,\"activation_mode\":\"toggle\",\"appearance_mode\":\"auto\","
            "\"sound_effect_style\":\"gentle\",\"input_device_id\":\"\",\"input_language\":\"\","
            "\"screen_capture_enabled\":true,\"shortcut_push_to_talk\":\"\u2318\u21e7D\","
            "\"shortcut_toggle\":\"\u2303\\\\\",\"shortcut_assistant\":\"\u2325Space\"}");
}

struct SubstituteCase {
  const char* name;
  void (*set)(VoiceEngine*, const char*);
  const char* expected_member;
};

TEST_F(VoiceInterface, InvalidUtf8TakesEachSetterSubstitute) {
  // C3 opens a two-byte UTF-8 sequence, but 28 is "(" and cannot continue it.
  const char* invalid = "\xC3\x28";
  const SubstituteCase cases[] = {
      {"activation mode", voice_config_set_activation_mode, R"("activation_mode":"toggle")"},
      {"appearance", voice_config_set_appearance, R"("appearance_mode":"auto")"},
      {"input device", voice_config_set_input_device, R"("input_device_id":"")"},
      {"input language", voice_config_set_input_language, R"("input_language":"")"},
      {"sound style", voice_config_set_sound_effect_style, R"("sound_effect_style":"gentle")"},
  };
  // Moves each setting away from its default first. Otherwise a setter that ignored the invalid
  // text would look the same as one that stored its substitute.
  voice_config_set_activation_mode(engine_, "push_to_talk");
  voice_config_set_appearance(engine_, "dark");
  voice_config_set_input_device(engine_, "mic");
  voice_config_set_input_language(engine_, "en");
  voice_config_set_sound_effect_style(engine_, "warm");
  for (const auto& c : cases) {
    c.set(engine_, invalid);
    EXPECT_NE(config().find(c.expected_member), std::string::npos) << c.name;
  }

  // A shortcut's substitute is the empty string, not the default key combination: the assistant
  // shortcut goes from Option-Space to nothing.
  voice_config_set_shortcut(engine_, "assistant", invalid);
  EXPECT_NE(config().find(R"("shortcut_assistant":"")"), std::string::npos);
  const std::string before = config();
  voice_config_set_shortcut(engine_, invalid, "x");
  EXPECT_EQ(config(), before) << "an invalid which is an empty which: ignored";
}

TEST_F(VoiceInterface, BooleanSettersAndClaimsToken) {
  voice_config_set_launch_at_login(engine_, true);
  voice_config_set_screen_capture(engine_, false);
  const std::string before = config();
  EXPECT_NE(before.find(R"("launch_at_login":true)"), std::string::npos);
  EXPECT_NE(before.find(R"("screen_capture_enabled":false)"), std::string::npos);
  // The claims token must leave the configuration JSON exactly as it was, so it cannot leak into
  // what voice_config_get returns.
  voice_auth_set_claims_jwt(engine_, "header.claims.signature");
  EXPECT_EQ(config(), before);
}

// The key is seen in what a keyed request sends: a request without one is
// not sent at all.
TEST_F(VoiceInterface, NullEmptyOrInvalidDeviceKeyClearsIt) {
  murmurine::testing::TestApiServer server;
  murmurine::testing::EventRecorder events;
  voice_engine_set_event_callback(engine_, murmurine::testing::record_voice_event, &events);
  struct Case {
    const char* name;
    void (*set)(VoiceEngine*, const char*);
    const char* key;
  };
  // Both setters change the same key, so each is tried with unusable values while the other one
  // sets or replaces the key around it.
  const Case clearing[] = {{"NULL", voice_set_cloud_device_key, nullptr},
                           {"empty", voice_set_cloud_device_key, ""},
                           {"invalid", voice_set_cloud_device_key, "\xFF"},
                           {"NULL through auth", voice_auth_set_device_key, nullptr},
                           {"invalid through auth", voice_auth_set_device_key, "\xC3("}};
  for (const Case& c : clearing) {
    const std::size_t sent = server.requests().size(), raised = events.events().size();
    // Puts a key in place first, so that the fetch after c.set is dropped because of the clearing
    // and not because no key was ever there.
    voice_set_cloud_device_key(engine_, "dk_before");
    c.set(engine_, c.key);
    voice_fetch_stats(engine_, server.base_url().c_str(), "week");  // dropped: no key
    // A dropped request gives no signal to wait for. A second, keyed request supplies one, and its
    // event is the point at which the counts are compared.
    voice_auth_set_device_key(engine_, "dk_after");
    voice_fetch_stats(engine_, server.base_url().c_str(), "week");
    ASSERT_TRUE(events.wait_for(raised + 1)) << c.name;
    ASSERT_EQ(server.requests().size(), sent + 1) << c.name << ": the keyless request was dropped";
    // The one new request must carry the second key. Had the clearing failed, a request with
    // dk_before would have gone out as well.
    EXPECT_EQ(server.requests().back().header("Authorization"), "Bearer dk_after") << c.name;
  }
  // Five cases leave five events, each from the keyed fetch that followed the dropped one.
  EXPECT_EQ(events.events().size(), std::size(clearing)) << "no event for a dropped request";
}

TEST_F(VoiceInterface, AReplacedCallbackReceivesNothingMore) {
  murmurine::testing::EventRecorder first, second;
  voice_engine_set_event_callback(engine_, murmurine::testing::record_voice_event, &first);
  voice_set_cloud_device_key(engine_, "dk_live");
  // The empty identifier is refused before anything is sent, so the address is not contacted and
  // the error event comes without a server.
  voice_vocab_delete(engine_, "http://127.0.0.1:1", "");  // fails without a request
  ASSERT_TRUE(first.wait_for(1));
  voice_engine_set_event_callback(engine_, murmurine::testing::record_voice_event, &second);
  voice_vocab_delete(engine_, "http://127.0.0.1:1", "");
  // Once the second recorder has its event, the first must still hold just the one from before the
  // replacement.
  ASSERT_TRUE(second.wait_for(1));
  EXPECT_EQ(second.events().at(0).kind, VOICE_EVENT_VOCAB_ERROR);
  EXPECT_EQ(first.events().size(), 1u) << "the replaced callback got nothing more";
}

}  // namespace
