// The reference server driven through the real engine library, as the
// program drives it: the sign-in page and the code exchange, then every
// endpoint, with the data kept in its file across restarts.
#include "reference_server.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "murmurine/voice.h"
#include "support/test_env.h"
#include "support/voice_event_recorder.h"
#include "web_text.h"

namespace {

using murmurine::reference::ReferenceServer;
using murmurine::testing::EventRecorder;
using murmurine::testing::RecordedEvent;
using nlohmann::json;

// The claims of an unsigned token.
json claims_of(const std::string& token) {
  const std::size_t first = token.find('.');
  // Takes the part between the two dots: in "h.p.s" they are at 1 and 3, which leaves 3 - 1 - 1 =
  // 1 character. The last part is not looked at.
  std::string payload = token.substr(first + 1, token.find('.', first + 1) - first - 1);
  // The URL-safe alphabet differs from the standard one in two characters only, so these are
  // mapped back before the lookup below.
  for (char& c : payload) c = c == '-' ? '+' : c == '_' ? '/' : c;
  while (payload.size() % 4) payload += '=';
  static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string decoded;
  unsigned value = 0;
  int bits = 0;
  for (char c : payload) {
    if (c == '=') break;
    value = value << 6 | unsigned(alphabet.find(c));
    bits += 6;
    // Each character adds six bits, and a byte is taken off the top as soon as eight are there.
    // For "eyJz" (30, 50, 9, 51) the shifts are 4, 2 and 0, giving the bytes 7B 22 73, which read
    // {"s. The mask drops bits already used.
    if (bits >= 8) decoded += char((value >> (bits -= 8)) & 0xFF);
  }
  return json::parse(decoded);
}

// Gives each test a server of its own on a free port, with a new data file, and an engine that
// reports into events_. Tests drive the server through the engine with run() or run_json(), and
// most of them call signed_in() first because the account endpoints need a device key.
class ReferenceServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<ReferenceServer>(data_file(), 0);
    engine_ = voice_engine_create();
    voice_engine_set_event_callback(engine_, murmurine::testing::record_voice_event, &events_);
  }
  // Runs before the members are destroyed, so the engine is gone before the recorder that its
  // callback writes to.
  void TearDown() override { voice_engine_destroy(engine_); }

  std::string data_file() const { return (data_.path() / "reference.json").string(); }
  // Asked from the server each time, since a restarted one may listen on another port.
  std::string base() const { return server_->base_url(); }

  // What a browser does on the sign-in page: the Location it is sent to
  // (decoded).
  std::string sign_in(const std::string& email, const std::string& state) {
    httplib::Client browser(base());
    const auto page =
        browser.Get(std::string(ReferenceServer::kSignInPath) +
                    "?client_id=murmurine&response_type=code&state=" + murmurine::reference::percent_encode(state));
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(page && page->status == 200);
    // Both values are encoded, or a state such as "a b&c" would be cut at its '&' and the rest
    // taken for another field.
    const auto sent = browser.Post(ReferenceServer::kSignInPath,
                                   "email=" + murmurine::reference::percent_encode(email) +
                                       "&state=" + murmurine::reference::percent_encode(state),
                                   "application/x-www-form-urlencoded");
    EXPECT_TRUE(sent && sent->status == 303);
    return sent ? sent->get_header_value("Location") : std::string();
  }

  // Makes one engine call and returns its one event.
  RecordedEvent run(const std::function<void()>& call) {
    const std::size_t before = events_.events().size();
    call();
    EXPECT_TRUE(events_.wait_for(before + 1));
    const auto events = events_.events();
    // When no event came in time, a placeholder with kind ~0u and no text is returned, so the
    // caller's check on the kind fails instead of an index running past the end.
    return events.size() > before ? events[before] : RecordedEvent{~0u, std::nullopt};
  }
  json run_json(const std::function<void()>& call, uint32_t kind) {
    const RecordedEvent event = run(call);
    EXPECT_EQ(event.kind, kind) << event.text.value_or("");
    // An event without text becomes JSON null, and text that is not JSON gives a discarded value
    // rather than an exception.
    return json::parse(event.text.value_or("null"), nullptr, false);
  }

  // Signs in through the page and the engine's code exchange; the device key.
  std::string signed_in(const std::string& email = "ada@example.com") {
    const std::string location = sign_in(email, "s1");
    // The first '&' ends the code, which relies on the Location naming the code before the state.
    const std::string code =
        location.substr(location.find("code=") + 5, location.find('&') - location.find("code=") - 5);
    const json answer = run_json([&] { voice_auth_google_exchange(engine_, base().c_str(), code.c_str(), "m-1"); },
                                 VOICE_EVENT_AUTH_SUCCESS);
    const std::string key = answer.value("device_key", "");
    // From here on the engine's calls are made with this key, so tests that only need to be signed
    // in can ignore the returned value.
    voice_auth_set_device_key(engine_, key.c_str());
    return key;
  }

  // Declared before server_ and therefore destroyed after it, so the directory outlasts the server
  // that keeps its file there.
  murmurine::testing::TempDataHome data_;
  std::unique_ptr<ReferenceServer> server_;
  EventRecorder events_;
  VoiceEngine* engine_ = nullptr;
};

TEST_F(ReferenceServerTest, SignInPageReturnsToTheProgramWithACodeAndTheState) {
  httplib::Client browser(base());
  // The state decodes to "><script>, which would close the value attribute and open a tag if it
  // were put into the page as it is.
  const auto page = browser.Get(std::string(ReferenceServer::kSignInPath) + "?state=%22%3E%3Cscript%3E");
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("value=\"&quot;&gt;&lt;script&gt;\""), std::string::npos) << "the state is escaped";
  EXPECT_EQ(page->body.find("<script>"), std::string::npos);

  // The client hands over the Location decoded, as the program reads it.
  const std::string location = sign_in("ada@example.com", "a b&c");
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(location.rfind("murmurine://auth?code=code-", 0), 0u) << location;
  // The 7 is the length of "&state=". Everything after it is compared, because the decoded state
  // contains a bare '&' of its own.
  EXPECT_EQ(location.substr(location.find("&state=") + 7), "a b&c") << location;
}

TEST_F(ReferenceServerTest, CodeExchangeGivesADeviceKeyAndClaimsOnce) {
  const std::string location = sign_in("ada@example.com", "s");
  const std::string code = location.substr(location.find("code=") + 5, location.find('&') - location.find("code=") - 5);
  const json answer = run_json([&] { voice_auth_google_exchange(engine_, base().c_str(), code.c_str(), "m-1"); },
                               VOICE_EVENT_AUTH_SUCCESS);
  EXPECT_FALSE(answer.value("device_key", "").empty());
  EXPECT_GT(answer.value("expires_in", 0), 0);
  const json claims = claims_of(answer.value("claims_jwt", ""));
  EXPECT_EQ(claims["email"], "ada@example.com");
  EXPECT_FALSE(claims.value("sub", "").empty());
  // The machine id given to the exchange comes back inside the claims.
  EXPECT_EQ(claims["machine_id"], "m-1");

  // The same code a second time: the first exchange used it up, so this one must fail although
  // nothing else has changed.
  const RecordedEvent again = run([&] { voice_auth_google_exchange(engine_, base().c_str(), code.c_str(), "m-1"); });
  EXPECT_EQ(again.kind, VOICE_EVENT_AUTH_FAILURE);
  EXPECT_EQ(again.text, "Unknown or used sign-in code");
}

TEST_F(ReferenceServerTest, EveryEndpointAnswersTheSignedInAccount) {
  signed_in();
  const char* b = nullptr;
  // The string is kept in a variable because b points into it; the pointer from a temporary base()
  // would dangle after this statement.
  const std::string base_url = base();
  b = base_url.c_str();

  json claims = run_json([&] { voice_auth_refresh_claims(engine_, b); }, VOICE_EVENT_CLAIMS_REFRESHED);
  EXPECT_EQ(claims_of(claims.value("claims_jwt", ""))["email"], "ada@example.com");

  // Vocabulary and replacement rules: added, listed, deleted.
  const json word = run_json([&] { voice_vocab_add(engine_, b, "Murmurine"); }, VOICE_EVENT_VOCAB_ENTRY_ADDED);
  EXPECT_EQ(word["word"], "Murmurine");
  EXPECT_EQ(run_json([&] { voice_vocab_fetch(engine_, b); }, VOICE_EVENT_VOCAB_LOADED)["entries"][0]["id"], word["id"]);
  EXPECT_EQ(run([&] { voice_vocab_delete(engine_, b, word["id"].get<std::string>().c_str()); }).kind,
            VOICE_EVENT_VOCAB_ENTRY_DELETED);
  EXPECT_TRUE(run_json([&] { voice_vocab_fetch(engine_, b); }, VOICE_EVENT_VOCAB_LOADED)["entries"].empty());
  // An identifier that was not handed out must be reported as an error, not as a deletion that
  // found nothing to do.
  EXPECT_EQ(run([&] { voice_vocab_delete(engine_, b, "w-404"); }).kind, VOICE_EVENT_VOCAB_ERROR);

  const json rule =
      run_json([&] { voice_dictionary_add(engine_, b, "murmur in", "Murmurine"); }, VOICE_EVENT_DICTIONARY_ENTRY_ADDED);
  EXPECT_EQ(rule["replacement"], "Murmurine");
  EXPECT_EQ(run_json([&] { voice_dictionary_fetch(engine_, b); }, VOICE_EVENT_DICTIONARY_LOADED)["entries"].size(), 1u);
  EXPECT_EQ(run([&] { voice_dictionary_delete(engine_, b, rule["id"].get<std::string>().c_str()); }).kind,
            VOICE_EVENT_DICTIONARY_ENTRY_DELETED);

  // Preferences: saved, switched off, deleted.
  const json preference =
      run_json([&] { voice_save_preference(engine_, b, "tone", "formal"); }, VOICE_EVENT_PREFERENCE_SAVED);
  EXPECT_EQ(preference["enabled"], true);
  const std::string preference_id = preference["id"];
  EXPECT_EQ(run_json([&] { voice_toggle_preference(engine_, b, preference_id.c_str(), false); },
                     VOICE_EVENT_PREFERENCE_TOGGLED)["enabled"],
            false);
  // Fetched again, to show that the switch was stored and not merely echoed in the answer to the
  // toggle.
  EXPECT_EQ(run_json([&] { voice_fetch_preferences(engine_, b); },
                     VOICE_EVENT_PREFERENCES_LOADED)["preferences"][0]["enabled"],
            false);
  EXPECT_EQ(run([&] { voice_delete_preference(engine_, b, preference_id.c_str()); }).kind,
            VOICE_EVENT_PREFERENCE_DELETED);

  // Voice actions: the defaults, one switched off (the list follows).
  const json actions = run_json([&] { voice_fetch_actions(engine_, b); }, VOICE_EVENT_ACTIONS_LOADED)["actions"];
  // Nothing was added here: a new account is created with its default actions. The assertion
  // guards the [0] on the next line.
  ASSERT_FALSE(actions.empty());
  const std::string action_id = actions[0]["id"];
  // The toggle answers with the full list, and the action is expected to keep its place at the
  // front.
  EXPECT_EQ(run_json([&] { voice_toggle_action(engine_, b, action_id.c_str(), false); },
                     VOICE_EVENT_ACTIONS_LOADED)["actions"][0]["enabled"],
            false);

  // Statistics and history of an account that has dictated nothing yet.
  const json stats = run_json([&] { voice_fetch_stats(engine_, b, "week"); }, VOICE_EVENT_STATS_LOADED);
  EXPECT_EQ(stats["period"], "week");
  EXPECT_EQ(stats["total_sessions"], 0);
  // Days without sessions are left out, so a new account has an empty list and not a month of
  // zeros.
  EXPECT_TRUE(
      run_json([&] { voice_fetch_daily_stats(engine_, b, "month"); }, VOICE_EVENT_DAILY_STATS_LOADED)["days"].empty());
  const json history =
      run_json([&] { voice_fetch_history(engine_, b, nullptr, nullptr, 20); }, VOICE_EVENT_HISTORY_LOADED);
  EXPECT_EQ(history["has_more"], false);
  // The account has no history, so "r-1" matches no request in it, and the feedback is still
  // accepted.
  EXPECT_EQ(run([&] { voice_submit_feedback(engine_, b, "r-1", "wrong_intent"); }).kind,
            VOICE_EVENT_FEEDBACK_SUBMITTED);

  // Signed out, the key is refused.
  EXPECT_EQ(run([&] { voice_auth_logout(engine_, b); }).kind, VOICE_EVENT_LOGGED_OUT);
  // This check comes last because logging out ends the key that the calls above depend on.
  EXPECT_EQ(run([&] { voice_vocab_fetch(engine_, b); }).kind, VOICE_EVENT_AUTH_SESSION_EXPIRED);
}

TEST_F(ReferenceServerTest, DataStaysInItsFileAcrossRestarts) {
  signed_in();
  const std::string first_base = base();
  run_json([&] { voice_vocab_add(engine_, first_base.c_str(), "Murmurine"); }, VOICE_EVENT_VOCAB_ENTRY_ADDED);
  server_.reset();
  // All permission bits are compared, so the file must be readable and writable by its owner and
  // closed to everyone else.
  EXPECT_EQ(std::filesystem::status(data_file()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  server_ = std::make_unique<ReferenceServer>(data_file(), 0);
  const std::string second_base = base();
  // No new sign-in takes place: the engine still has its old key, so this succeeds only if the
  // devices were kept in the file as well as the words.
  const json words = run_json([&] { voice_vocab_fetch(engine_, second_base.c_str()); }, VOICE_EVENT_VOCAB_LOADED);
  ASSERT_EQ(words["entries"].size(), 1u);
  EXPECT_EQ(words["entries"][0]["word"], "Murmurine");
}

TEST_F(ReferenceServerTest, AnUnknownKeyIsRefused) {
  voice_auth_set_device_key(engine_, "mk-unknown");
  const std::string b = base();
  EXPECT_EQ(run([&] { voice_fetch_stats(engine_, b.c_str(), "all"); }).kind, VOICE_EVENT_AUTH_SESSION_EXPIRED);
}

TEST_F(ReferenceServerTest, ADamagedDataFileIsNotOverwritten) {
  // The running server is stopped first, so that it cannot write over the damaged text.
  server_.reset();
  {
    // The inner block closes the stream, which puts the text on disk before the constructor below
    // reads it.
    std::ofstream damaged(data_file());
    damaged << "{ not json";
  }
  EXPECT_THROW(ReferenceServer(data_file(), 0), std::runtime_error);
  std::ifstream kept(data_file());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{ not json");
}

// A second server on a port that one already serves ends at once with a
// clear message, and the first keeps all the traffic.
TEST_F(ReferenceServerTest, APortInUseIsRefused) {
  const std::string port = base().substr(base().rfind(':') + 1);
  // The second server gets another data file, so that the port is all the two compete for. Its
  // error output is joined to the standard output, the only stream popen reads.
  const std::string command = std::string(MURMURINE_REFERENCE_SERVER) + " --port " + port + " --data " +
                              (data_.path() / "second.json").string() + " 2>&1";
  FILE* second = ::popen(command.c_str(), "r");
  ASSERT_NE(second, nullptr);
  std::string output;
  char chunk[256];
  while (std::fgets(chunk, sizeof chunk, second) != nullptr) output += chunk;
  const int status = ::pclose(second);
  // Separates an ordinary exit from death by a signal, for which the exit status below would have
  // no meaning.
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_EQ(output, "murmurine-reference-server: 127.0.0.1:" + port +
                        " is already in use by another program; choose another port with --port N\n");
  // The constructor must refuse the port within this process as well, not only in the separate
  // program.
  EXPECT_THROW(ReferenceServer(data_file(), std::stoi(port)), std::runtime_error);

  httplib::Client client(base());
  // True for any response at all, which is enough to show that the first server still answers
  // after both attempts.
  EXPECT_TRUE(client.Get("/o/oauth2/v2/auth"));
}

}  // namespace
