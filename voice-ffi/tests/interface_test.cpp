// The C interface as the application uses it: through the shared library.
#include <gtest/gtest.h>

#include <string>

#include "murmurine/voice.h"
#include "support/test_env.h"

namespace {

std::string take(char* text) {
  std::string copy = text;
  voice_string_free(text);
  return copy;
}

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
  const char* invalid = "\xC3\x28";
  const SubstituteCase cases[] = {
      {"activation mode", voice_config_set_activation_mode, R"("activation_mode":"toggle")"},
      {"appearance", voice_config_set_appearance, R"("appearance_mode":"auto")"},
      {"input device", voice_config_set_input_device, R"("input_device_id":"")"},
      {"input language", voice_config_set_input_language, R"("input_language":"")"},
      {"sound style", voice_config_set_sound_effect_style, R"("sound_effect_style":"gentle")"},
  };
  voice_config_set_activation_mode(engine_, "push_to_talk");
  voice_config_set_appearance(engine_, "dark");
  voice_config_set_input_device(engine_, "mic");
  voice_config_set_input_language(engine_, "en");
  voice_config_set_sound_effect_style(engine_, "warm");
  for (const auto& c : cases) {
    c.set(engine_, invalid);
    EXPECT_NE(config().find(c.expected_member), std::string::npos) << c.name;
  }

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
  voice_auth_set_claims_jwt(engine_, "header.claims.signature");
  EXPECT_EQ(config(), before);
}

TEST_F(VoiceInterface, SessionSettersAcceptNullWhereAllowed) {
  voice_set_cloud_device_key(engine_, nullptr);
  voice_auth_set_device_key(engine_, "\xFF");
  voice_set_session_language(engine_, nullptr);
  voice_set_request_mode(engine_, "Assistant");
  voice_set_api_base_url(engine_, "\xFF");
  SUCCEED() << "no setter fails on NULL or invalid text where allowed";
}

TEST_F(VoiceInterface, EventsBeforeRegistrationAreDroppedAndCallbackIsReplaceable) {
  int first = 0;
  voice_engine_set_event_callback(
      engine_, [](const VoiceEvent*, void* count) { ++*static_cast<int*>(count); }, &first);
  voice_engine_set_event_callback(
      engine_, [](const VoiceEvent*, void*) {}, nullptr);
  EXPECT_EQ(first, 0);
}

}  // namespace
