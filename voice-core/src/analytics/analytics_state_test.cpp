/*
 * Checks the stored analytics state from its exact text form through parsing, loading and saving
 * to the identifiers it generates. The tests that touch the disk each set up their own temporary
 * data home and place files at state_path, so they share no state. Loading is tried on missing,
 * damaged, oversized and special files, where the expected result is a usable fresh identity and
 * not an error.
 */
#include "analytics/analytics_state.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <regex>
#include <set>

#include "support/test_env.h"

namespace murmurine::analytics {
namespace {

// Creates the folder first, because loading never does and an ofstream cannot. Binary mode keeps
// the bytes exactly as given.
void write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(AnalyticsState, FileFormIsPrettyWithFixedOrderAndNulls) {
  const AnalyticsState state{"1b4e28ba-2fa1-41d2-883f-0016d3cca427", 1700000000, std::nullopt, "ada@example.org"};
  const std::string text = state_json(state);
  EXPECT_EQ(text,
            "{\n"
            "  \"anon_id\": \"1b4e28ba-2fa1-41d2-883f-0016d3cca427\",\n"
            "  \"first_open_at\": 1700000000,\n"
            "  \"last_open_at\": null,\n"
            "  \"identified_email\": \"ada@example.org\"\n"
            "}");
  // The null written for last_open_at must read back as an absent value for the states to compare
  // equal.
  EXPECT_EQ(parse_state(text), state);
}

TEST(AnalyticsState, ParsingIsLenientInWhatIsMissingAndStrictInWhatIsThere) {
  // Unknown members and negative times are accepted. 9223372036854775808 is one more than an int64
  // can hold, and a repeated anon_id is refused rather than settled by the last value.
  const std::pair<const char*, std::optional<AnalyticsState>> cases[] = {
      {R"({"anon_id":"a"})", AnalyticsState{"a"}},
      {R"({"anon_id":"a","first_open_at":null,"extra":[1,2],"last_open_at":-5})",
       AnalyticsState{"a", std::nullopt, -5}},
      {R"({"anon_id":""})", AnalyticsState{""}},
      {R"({"first_open_at":1})", std::nullopt},
      {R"({"anon_id":7})", std::nullopt},
      {R"({"anon_id":"a","first_open_at":"1700000000"})", std::nullopt},
      {R"({"anon_id":"a","last_open_at":1.5})", std::nullopt},
      {R"({"anon_id":"a","last_open_at":9223372036854775808})", std::nullopt},
      {R"({"anon_id":"a","identified_email":false})", std::nullopt},
      {R"({"anon_id":"a","anon_id":"b"})", std::nullopt},
      {R"({"anon_id":"a"} trailing)", std::nullopt},
      {R"(["anon_id"])", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, state] : cases) EXPECT_EQ(parse_state(text), state) << text;
}

TEST(AnalyticsState, LoadingFallsBackToAFreshIdentityAndNeverWrites) {
  testing::TempDataHome data;
  const AnalyticsState missing = load_state();
  EXPECT_EQ(missing.anon_id.size(), 36u);
  EXPECT_EQ(missing.first_open_at, std::nullopt);
  // The new identifier must not reach the disk by loading alone.
  EXPECT_FALSE(std::filesystem::exists(state_path()));

  write(state_path(), R"({"anon_id":"","first_open_at":10,"last_open_at":20,"identified_email":"a@b.c"})");
  const AnalyticsState empty_id = load_state();
  EXPECT_EQ(empty_id.anon_id.size(), 36u) << "an empty identifier is replaced";
  EXPECT_EQ(empty_id.first_open_at, 10);
  EXPECT_EQ(empty_id.last_open_at, 20);
  EXPECT_EQ(empty_id.identified_email, "a@b.c");

  // An ordinary literal, since a raw one would keep \xFF as four characters instead of one invalid
  // byte.
  write(state_path(), "{\"anon_id\":\"a\xFF\"}");
  EXPECT_NE(load_state().anon_id, "a\xFF") << "a file that is not UTF-8 is unusable";
  // One member of the wrong type discards the whole file, including the good identifier beside it.
  write(state_path(), R"({"anon_id":"kept","first_open_at":"soon"})");
  const AnalyticsState unusable = load_state();
  EXPECT_NE(unusable.anon_id, "kept");
  EXPECT_EQ(unusable.first_open_at, std::nullopt);
}

TEST(AnalyticsState, OnlyASmallRegularFileIsRead) {
  testing::TempDataHome data;
  const std::string kept = R"({"anon_id":"kept"})";
  // Trailing blanks are valid JSON, so only the size can cause the refusal: 2 MiB of padding
  // against a limit of 1 MiB.
  write(state_path(), kept + std::string(2 << 20, ' '));
  EXPECT_NE(load_state().anon_id, "kept") << "a file far larger than any state is not read in";

  std::filesystem::remove(state_path());
  // This device never reports an end, so reading it until the end would not finish.
  std::filesystem::create_symlink("/dev/zero", state_path());
  EXPECT_EQ(load_state().anon_id.size(), 36u) << "a device is not read";

  std::filesystem::remove(state_path());
  ASSERT_EQ(::mkfifo(state_path().c_str(), 0600), 0);
  // Runs on another thread because opening a FIFO for reading can block until a writer appears,
  // which would hang the test program.
  auto loading = std::async(std::launch::async, [] { return load_state(); });
  const bool returned = loading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  // Opening and closing the write end gives a blocked reader its end of file; without that, get
  // below would wait forever. O_NONBLOCK makes this open fail instead of block when there is no
  // reader.
  if (!returned) ::close(::open(state_path().c_str(), O_WRONLY | O_NONBLOCK));  // lets the stuck reader go
  EXPECT_TRUE(returned) << "a FIFO is not waited on";
  EXPECT_EQ(loading.get().anon_id.size(), 36u);

  std::filesystem::remove(state_path());
  write(data.path() / "elsewhere.json", kept);
  // Shows that links as such are not refused: the target decides, unlike the link to a device
  // above.
  std::filesystem::create_symlink(data.path() / "elsewhere.json", state_path());
  EXPECT_EQ(load_state().anon_id, "kept") << "a link to a regular file is followed";
}

TEST(AnalyticsState, SavedPrivatelyAndReadBack) {
  testing::TempDataHome data;
  const AnalyticsState state{new_anon_id(), 1, 2, "ada@example.org"};
  save_state(state);
  EXPECT_EQ(load_state(), state);
  struct stat info {};
  ASSERT_EQ(::stat(state_path().c_str(), &info), 0);
  // The mask leaves only the permission bits, dropping the file type that st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(data.product().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(AnalyticsState, AnonymousIdentifiersAreVersion4Uuids) {
  // The fixed 4 and the class [89ab] check the version and variant bits set in new_anon_id.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string id = new_anon_id();
    EXPECT_TRUE(std::regex_match(id, form)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace murmurine::analytics
