// The end of a stopped capture: from chosen audio to one result event, against
// a local API server.
#include "engine/dictation_upload.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/event_recorder.h"
#include "support/test_api_server.h"
#include "support/test_env.h"

namespace murmurine::engine {
namespace {

using namespace std::chrono_literals;
using testing::EventRecorder;
using testing::ScriptedAnswer;
using testing::TestApiServer;

constexpr const char* kRoute = "POST /v1/dictation";

// A 440 Hz sine of amplitude 0.3 at 16 kHz, so tone(16000) lasts one second and one wave takes
// about 36 samples.
std::vector<float> tone(std::size_t samples) {
  std::vector<float> audio(samples);
  for (std::size_t i = 0; i < samples; ++i) audio[i] = 0.3f * std::sin(2.0f * 3.14159265f * 440.0f * i / 16000.0f);
  return audio;
}

// A context with slots of its own whose events go to `events`; a state event
// carries its state number as text.
UploadContext make_context(EventRecorder& events, const std::string& base_url) {
  // A fresh context holds empty slot pointers, and upload_recording reads the URL and key slots
  // without a null check, so all three are filled here.
  UploadContext context;
  context.callback_slot = std::make_shared<events::SharedSlot<events::EventCallback>>();
  context.base_url_slot = std::make_shared<events::SharedSlot<std::string>>();
  context.device_key_slot = std::make_shared<events::SharedSlot<std::string>>();
  // Holds the recorder by reference: the recorder has to be declared before the context and
  // outlive it, as in the fixture and the loops below.
  context.callback_slot->store([&events](events::EngineEvent event) {
    std::optional<std::string> text = event.text() ? std::optional(*event.text()) : std::nullopt;
    if (const events::EngineState* state = event.state()) text = std::to_string(static_cast<int>(*state));
    events.record(static_cast<std::uint32_t>(event.kind()), std::move(text), 0.0f, event.capture());
  });
  context.base_url_slot->store(base_url);
  context.device_key_slot->store("dk_test");
  return context;
}

// The order of the members matters: context_ is built from events_ and server_, so it comes last
// and is destroyed first. time_out_ comes first, so the shortened time-out of 1500 ms is set
// before the server and the context exist. The timing tests choose their delays around that value.
class DictationUpload : public ::testing::Test {
 protected:
  std::vector<testing::RecordedEvent> upload(std::size_t samples) {
    upload_recording(tone(samples), context_);
    return events_.events();
  }

  testing::ScopedEnv time_out_{"MURMURINE_REQUEST_TIMEOUT_MS", "1500"};
  TestApiServer server_;
  EventRecorder events_;
  UploadContext context_ = make_context(events_, server_.base_url());
};

// Event kinds as the numbers that make_context records, cast from the kind of the event.
constexpr std::uint32_t kState = 0, kFinal = 2, kError = 5, kAssistant = 6, kExpired = 8;
// The "2" is the number of the Processing state, which make_context writes as the text of the
// event.
const testing::RecordedEvent kProcessing{kState, "2"};

// Leaves the capture identity out, so expected events can be written as kind and text alone; a
// test that cares about the identity checks it separately. The tests write EXPECT_TRUE(a == b),
// since EXPECT_EQ would compare inside the test library, where an operator from this unnamed
// namespace is not found.
bool operator==(const testing::RecordedEvent& a, const testing::RecordedEvent& b) {
  return a.kind == b.kind && a.text == b.text;
}

struct AnswerCase {
  const char* name;
  RequestMode mode;
  ScriptedAnswer answer;
  testing::RecordedEvent result;
};

// Each case runs through the whole upload. An empty transcription is still a final result and no
// error, an assistant body is passed on without being parsed, and the 599 case has an empty body,
// so its text ends right after the colon and space.
TEST_F(DictationUpload, EachAnswerGivesItsOneResultEvent) {
  const AnswerCase cases[] = {
      {"transcription", RequestMode::Dictation, {200, R"({"text":"Hello there.","id":3})"}, {kFinal, "Hello there."}},
      {"empty transcription", RequestMode::Dictation, {200, R"({"text":""})"}, {kFinal, ""}},
      {"text not a string",
       RequestMode::Dictation,
       {200, R"({"text":5})"},
       {kError, "Invalid dictation response from server"}},
      {"body not json",
       RequestMode::Dictation,
       {200, "Hello", "text/plain"},
       {kError, "Invalid dictation response from server"}},
      {"assistant body passed on", RequestMode::Assistant, {200, "not json", "text/plain"}, {kAssistant, "not json"}},
      {"session expired", RequestMode::Dictation, {401, R"({"error":"expired"})"}, {kExpired, std::nullopt}},
      {"server error",
       RequestMode::Assistant,
       {500, "oops", "text/plain"},
       {kError, "Server error (500 Internal Server Error): oops"}},
      {"unknown status", RequestMode::Dictation, {599, ""}, {kError, "Server error (599 <unknown status code>): "}},
  };
  for (const AnswerCase& c : cases) {
    // A recorder for each case, so that the count of two below covers this upload alone.
    EventRecorder events;
    server_.answer(kRoute, c.answer);
    UploadContext context = make_context(events, server_.base_url());
    context.mode = c.mode;
    context.capture = 41;
    upload_recording(tone(16000), context);
    const auto seen = events.events();
    // Stops the test here if the count differs, because the lines below index both events.
    ASSERT_EQ(seen.size(), 2u) << c.name;
    // Both belong to the capture that uploads, whatever the answer.
    EXPECT_EQ(seen[0].capture, 41u) << c.name;
    EXPECT_EQ(seen[1].capture, 41u) << c.name;
    EXPECT_TRUE(seen[0] == kProcessing) << c.name;
    EXPECT_TRUE(seen[1] == c.result) << c.name << ": got kind " << seen[1].kind << " "
                                     << seen[1].text.value_or("<none>");
  }
}

// 7999 is one sample under the minimum. The log line is compared whole, so any further output
// fails the test, and neither an event nor a request may follow.
TEST_F(DictationUpload, TooShortAudioIsDiscardedSilently) {
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(upload(7999).empty());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[Murmurine] Audio too short (7999 samples), discarding\n");
  EXPECT_TRUE(server_.requests().empty());
}

// 8000 samples are half a second and round up to 1, 16000 are exactly 1, and one sample more gives
// 2. The first case also shows that the minimum length itself is accepted. Log and form are both
// checked, as they have to show the same number.
TEST_F(DictationUpload, DurationIsWholeSecondsRoundedUp) {
  const std::pair<std::size_t, const char*> cases[] = {{8000, "1"}, {16000, "1"}, {16001, "2"}};
  for (const auto& [samples, seconds] : cases) {
    ::testing::internal::CaptureStderr();
    upload(samples);
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix;
    // the byte count that follows is left open.
    EXPECT_EQ(log.rfind(std::string("[Murmurine] Audio encoded: ") + seconds + "s, ", 0), 0u) << log;
    const auto requests = server_.requests();
    ASSERT_FALSE(requests.empty());
    // Requests add up over the loop, so the last one belongs to this case. Field 1 is the
    // duration, by the fixed order in make_form.
    EXPECT_EQ(requests.back().fields.at(1).content, seconds) << samples;
  }
}

TEST_F(DictationUpload, DictationFormCarriesFieldsInOrder) {
  context_.language = "de";
  // The zero byte in the middle would cut the content short if any step treated it as a C string.
  context_.screenshot = std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0x00, 0xD9};
  context_.clipboard = "copied text";
  context_.selected_text = "never sent in dictation";
  upload(20000);
  const auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& request = requests[0];
  EXPECT_EQ(request.header("Authorization"), "Bearer dk_test");
  EXPECT_EQ(request.header("Content-Type").value_or("").rfind("multipart/form-data; boundary=", 0), 0u);
  const auto& fields = request.fields;
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[0].name, "mode");
  EXPECT_EQ(fields[0].content, "dictation");
  EXPECT_EQ(fields[1].name, "audio_duration_secs");
  EXPECT_EQ(fields[2].name, "audio");
  EXPECT_EQ(fields[2].filename, "audio.m4a");
  EXPECT_EQ(fields[2].content_type, "audio/mp4");
  // An MP4 file opens with a four-byte box size, then the type "ftyp" and the brand "M4A ", hence
  // eight characters from offset 4.
  EXPECT_EQ(fields[2].content.substr(4, 8), "ftypM4A ");
  EXPECT_EQ(fields[3].name, "language");
  EXPECT_EQ(fields[3].content, "de");
  EXPECT_EQ(fields[4].name, "screenshot");
  EXPECT_EQ(fields[4].filename, "screenshot.jpg");
  EXPECT_EQ(fields[4].content_type, "image/jpeg");
  // The length is given because the literal would otherwise end at its zero byte, after three of
  // the five bytes.
  EXPECT_EQ(fields[4].content, std::string("\xFF\xD8\xFF\x00\xD9", 5));
  EXPECT_EQ(fields[5].name, "clipboard");
  EXPECT_EQ(fields[5].content, "copied text");
  // The plain text fields; 2 and 4 are the files and were checked above.
  for (std::size_t text_field : {0, 1, 3, 5}) {
    EXPECT_EQ(fields[text_field].filename, "") << fields[text_field].name;
    EXPECT_EQ(fields[text_field].content_type, "") << fields[text_field].name;
  }
}

// Three uploads share one context: assistant with a selection, assistant with an empty one, and
// dictation with an empty clipboard. An empty text has to leave its field out altogether, just
// like an unset one.
TEST_F(DictationUpload, AssistantFormSendsSelectedTextNeverClipboard) {
  context_.mode = RequestMode::Assistant;
  context_.clipboard = "clipboard";
  context_.selected_text = "selected";
  upload(20000);
  // The clipboard is still set here, so the second request also shows that it does not stand in
  // for a missing selection.
  context_.selected_text = "";
  upload(20000);
  context_.mode = RequestMode::Dictation;
  context_.clipboard = "";
  upload(20000);
  const auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 3u);
  auto names = [](const testing::ReceivedRequest& request) {
    std::vector<std::string> out;
    for (const auto& field : request.fields) out.push_back(field.name);
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(requests[0]), (Names{"mode", "audio_duration_secs", "audio", "selected_text"}));
  EXPECT_EQ(requests[0].fields[0].content, "assistant");
  EXPECT_EQ(names(requests[1]), (Names{"mode", "audio_duration_secs", "audio"}));
  EXPECT_EQ(names(requests[2]), (Names{"mode", "audio_duration_secs", "audio"}));
}

// Processing is raised before the key is read, so it is seen even though nothing is sent.
TEST_F(DictationUpload, NoDeviceKeyExpiresTheSessionWithoutAConnection) {
  context_.device_key_slot->store(std::nullopt);
  const auto seen = upload(16000);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0] == kProcessing);
  EXPECT_EQ(seen[1].kind, kExpired);
  EXPECT_TRUE(server_.requests().empty());
}

// An unset base stands for the local server, filled in by value_or below. The other two never get
// that far: an empty base leaves just the path "/v1/dictation" as URL, and the second has a scheme
// other than HTTP.
TEST_F(DictationUpload, NoAnswerIsANetworkError) {
  const std::pair<const char*, std::optional<std::string>> bases[] = {
      {"empty base", ""}, {"other scheme", "ftp://127.0.0.1/x"}, {"slow server", std::nullopt}};
  // Twice the 1500 ms time-out of the fixture, so the exchange ends before the head of the answer
  // arrives.
  server_.answer(kRoute, {.head_delay = 3s});
  for (const auto& [name, base] : bases) {
    EventRecorder events;
    UploadContext context = make_context(events, base.value_or(server_.base_url()));
    upload_recording(tone(16000), context);
    const auto seen = events.events();
    ASSERT_EQ(seen.size(), 2u) << name;
    EXPECT_EQ(seen[1].kind, kError) << name;
    // Only the prefix is fixed here; the rest is the description that comes from the HTTP layer.
    EXPECT_EQ(seen[1].text.value_or("").rfind("Network error: ", 0), 0u) << name << ": " << seen[1].text.value_or("");
  }
}

// The head is due after 900 ms and the body after 1800 ms, with the limit at 1500 ms. A limit that
// started anew for each part would let "late" through. The status 200 has arrived by then, so the
// result is an invalid response and not a network error.
TEST_F(DictationUpload, TimeOutBoundsTheWholeExchange) {
  // Head and body each arrive within the time-out, but not both together:
  // the body counts as unreadable, as for any body cut off.
  server_.answer(kRoute, {.status = 200, .body = R"({"text":"late"})", .head_delay = 900ms, .body_delay = 900ms});
  const auto seen = upload(16000);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[1] == (testing::RecordedEvent{kError, "Invalid dictation response from server"}))
      << seen[1].text.value_or("");
}

TEST_F(DictationUpload, UnsetBaseUrlFallsBackToTheDefaultOrigin) {
  // Has to stay in scope until the upload is done, as the default URL is looked up during the
  // upload and not when the context is made.
  testing::ScopedEnv origin("MURMURINE_DEFAULT_API_BASE_URL", server_.base_url());
  // Storing nothing empties the slot, which is what triggers the fallback; an empty text would be
  // used as it is.
  context_.base_url_slot->store(std::nullopt);
  server_.answer(kRoute, {200, R"({"text":"ok"})"});
  const auto seen = upload(16000);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[1] == (testing::RecordedEvent{kFinal, "ok"}));
}

}  // namespace
}  // namespace murmurine::engine
