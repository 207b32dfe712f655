/*
 * Fixes the JSON form of the settings from both directions. The writer tests compare exact text,
 * so a change of key order, spacing, escaping or defaults shows up at once. The reader tests run a
 * table of files through `deserialize` and expect either a complete record or nothing, and one
 * round trip joins the two sides.
 */
#include "config/settings.h"

#include <gtest/gtest.h>

namespace murmurine::config {
namespace {

// The toggle shortcut ends in one backslash; JSON doubles it, and the C++ literal doubles both
// again.
const char* const kDefaultsPretty =
    "{\n"
    "  \"launch_at_login\": false,\n"
    "  \"activation_mode\": \"toggle\",\n"
    "  \"appearance_mode\": \"auto\",\n"
    "  \"sound_effect_style\": \"gentle\",\n"
    "  \"input_device_id\": \"\",\n"
    "  \"input_language\": \"\",\n"
    "  \"screen_capture_enabled\": true,\n"
    "  \"shortcut_push_to_talk\": \"\u2318\u21e7D\",\n"
    "  \"shortcut_toggle\": \"\u2303\\\\\",\n"
    "  \"shortcut_assistant\": \"\u2325Space\"\n"
    "}";

const char* const kDefaultsCompact =
    "{\"launch_at_login\":false,\"activation_mode\":\"toggle\",\"appearance_mode\":\"auto\","
    "\"sound_effect_style\":\"gentle\",\"input_device_id\":\"\",\"input_language\":\"\","
    "\"screen_capture_enabled\":true,\"shortcut_push_to_talk\":\"\u2318\u21e7D\","
    "\"shortcut_toggle\":\"\u2303\\\\\",\"shortcut_assistant\":\"\u2325Space\"}";

TEST(EngineConfigWriter, WritesBothLayoutsByteForByte) {
  const EngineConfig defaults;
  EXPECT_EQ(defaults.serialize(JsonLayout::Pretty).value(), kDefaultsPretty);
  EXPECT_EQ(defaults.serialize(JsonLayout::Compact).value(), kDefaultsCompact);
}

TEST(EngineConfigWriter, EscapesOnlyQuotesBackslashesAndControls) {
  EngineConfig config;
  config.input_device_id = std::string("q\"b\\\b\t\n\f\r\x01\x1f") + "\u00e9";
  const std::string expected = "\"input_device_id\":\"q\\\"b\\\\\\b\\t\\n\\f\\r\\u0001\\u001f\u00e9\"";
  EXPECT_NE(config.serialize(JsonLayout::Compact).value().find(expected), std::string::npos)
      << config.serialize(JsonLayout::Compact).value();
}

TEST(EngineConfigWriter, ReportsATextThatIsNotUtf8) {
  EngineConfig config;
  config.input_language = "\xFF";
  const auto serialized = config.serialize(JsonLayout::Pretty);
  ASSERT_FALSE(serialized);
  // The wording belongs to the JSON library, so the test asks only that there is some.
  EXPECT_NE(serialized.error(), "");
}

TEST(EngineConfigWriter, RoundTripsThroughTheReader) {
  EngineConfig config;
  config.launch_at_login = true;
  config.activation_mode = ActivationMode::VoiceActivated;
  config.appearance_mode = AppearanceMode::Dark;
  config.input_language = "de";
  // The default is not empty, so this shows that an empty text in the file counts as a value and
  // not as an absent key.
  config.shortcut_toggle = "";
  // A refused text would give an empty optional, which never equals a record, so this also checks
  // that reading succeeded.
  EXPECT_EQ(EngineConfig::deserialize(config.serialize(JsonLayout::Pretty).value()), config);
}

struct ReaderCase {
  const char* name;
  std::string file;
  // Set when the file is read; nothing means "invalid: defaults as a whole".
  std::optional<EngineConfig> expected;
};

// Builds an expected record from the defaults plus one change, so a table row names just the
// members its file sets.
EngineConfig with(auto&& change) {
  EngineConfig config;
  change(config);
  return config;
}

TEST(EngineConfigReader, AppliesTheFileRules) {
  // Rejected rows are mostly valid apart from one fault. The array of eleven has ten acceptable
  // values, so its length alone rules it out. The "enum wrong case" row also carries a good
  // language, which must not survive. Faults under unknown keys still count: a duplicate or broken
  // syntax there spoils the whole file.
  const ReaderCase cases[] = {
      {"empty object", "{}", EngineConfig{}},
      {"one key", R"({"input_language":"fr"})", with([](auto& c) { c.input_language = "fr"; })},
      {"white space around", " \n{\"launch_at_login\": true}\t\n ", with([](auto& c) { c.launch_at_login = true; })},
      {"unknown key skipped", R"({"volume":{"a":[1,2]},"appearance_mode":"dark"})",
       with([](auto& c) { c.appearance_mode = AppearanceMode::Dark; })},
      {"enum as object form", R"({"activation_mode":{"push_to_talk":null}})",
       with([](auto& c) { c.activation_mode = ActivationMode::PushToTalk; })},
      {"array in member order", R"([true,"voice_activated"])", with([](auto& c) {
         // Elements 0 and 1 set the first two members; the other eight keep their defaults.
         c.launch_at_login = true;
         c.activation_mode = ActivationMode::VoiceActivated;
       })},
      {"empty array", "[]", EngineConfig{}},
      {"array of eleven", R"([false,"toggle","auto","","","",true,"","","",1])", std::nullopt},
      {"enum wrong case", R"({"activation_mode":"Toggle","input_language":"fr"})", std::nullopt},
      {"enum unknown", R"({"appearance_mode":"sepia"})", std::nullopt},
      {"bool as string", R"({"launch_at_login":"true"})", std::nullopt},
      {"text as null", R"({"input_language":null})", std::nullopt},
      {"text as number", R"({"sound_effect_style":3})", std::nullopt},
      {"duplicate key", R"({"input_language":"fr","input_language":"de"})", std::nullopt},
      {"duplicate unknown key", R"({"x":1,"x":2})", std::nullopt},
      {"trailing text", R"({} x)", std::nullopt},
      {"truncated", R"({"launch_at_login":tr)", std::nullopt},
      {"not json", "launch_at_login = true", std::nullopt},
      {"top-level string", R"("toggle")", std::nullopt},
      {"empty file", "", std::nullopt},
      {"byte-order mark", "\xEF\xBB\xBF{}", std::nullopt},
      {"not utf-8", "{\"input_language\":\"\xFF\"}", std::nullopt},
      {"malformed unknown value", R"({"x":[1,}"})", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(EngineConfig::deserialize(c.file), c.expected) << c.name;
}

}  // namespace
}  // namespace murmurine::config
