/*
 * Exercises loading and saving of config.json against real files in a temporary data folder. Tests
 * put a file or an obstacle in place, call `load_config` or `save_config`, then look at the
 * result, the bytes on disk or the captured standard error. Because neither function returns an
 * error, defaults and log lines are the evidence of failure.
 */
#include "config/persistence.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "support/test_env.h"

namespace murmurine::config {
namespace {

// Binary mode keeps the comparison exact to the byte. A file that cannot be opened reads as empty
// text.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

void write_file(const std::filesystem::path& path, std::string_view contents) {
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the contents are on file before
  // the caller loads them.
  std::ofstream(path, std::ios::binary) << contents;
}

TEST(ConfigPersistence, MissingFileGivesDefaultsAndWritesNothing) {
  testing::TempDataHome data;
  EXPECT_EQ(config_path(), data.product() / "config.json");
  EXPECT_EQ(load_config(), EngineConfig{});
  // Loading must not create even the folder.
  EXPECT_FALSE(std::filesystem::exists(data.product()));
}

TEST(ConfigPersistence, SavedFileIsThePrettyLayoutAndLoadsBack) {
  testing::TempDataHome data;
  EngineConfig config;
  config.input_language = "it";
  save_config(config);
  const std::string text = read_file(config_path());
  EXPECT_EQ(text, config.serialize(JsonLayout::Pretty).value());
  // The opening brace and the ten members end in a line break; the closing brace does not.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11) << "twelve lines, no final newline";
  EXPECT_EQ(load_config(), config);
}

TEST(ConfigPersistence, DamagedFilesLoadAsDefaultsAndStayOnDisk) {
  testing::TempDataHome data;
  // The third text holds a raw NUL, so its length of 24 is passed explicitly; otherwise the string
  // would end after "a".
  const std::string damaged[] = {R"({"launch_at_login":tr)", "\xFF\xFE{}",
                                 std::string("{\"input_language\":\"a\0b\"}", 24)};
  for (const auto& contents : damaged) {
    write_file(config_path(), contents);
    EXPECT_EQ(load_config(), EngineConfig{});
    EXPECT_EQ(read_file(config_path()), contents);
  }
}

TEST(ConfigPersistence, HugeFileIsNotReadIn) {
  testing::TempDataHome data;
  // Well-formed JSON of just over 2 MiB against a limit of 1 MiB: its size is what makes it load
  // as defaults.
  std::string huge = R"({"input_language":")" + std::string(2 << 20, 'a') + R"("})";
  write_file(config_path(), huge);
  EXPECT_EQ(load_config(), EngineConfig{});
}

TEST(ConfigPersistence, ExtraKeysAreDroppedByTheNextSave) {
  testing::TempDataHome data;
  write_file(config_path(), R"({"legacy":1,"input_language":"pt"})");
  const EngineConfig loaded = load_config();
  EXPECT_EQ(loaded.input_language, "pt");
  save_config(loaded);
  // The unknown key is skipped on reading and has no place in the record, so rewriting the whole
  // file loses it.
  EXPECT_EQ(read_file(config_path()).find("legacy"), std::string::npos);
}

TEST(ConfigPersistence, UnwritableFileReportsOneLine) {
  testing::TempDataHome data;
  // A folder in the file's place cannot be replaced by a file, even by root.
  std::filesystem::create_directories(config_path() / "occupied");
  ::testing::internal::CaptureStderr();
  save_config(EngineConfig{});
  const std::string log = ::testing::internal::GetCapturedStderr();
  // `rfind` with position 0 can match only at the start, which makes this a prefix check.
  EXPECT_EQ(log.rfind("[Murmurine] config: failed to write: ", 0), 0u) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
  EXPECT_TRUE(std::filesystem::is_directory(config_path()));
}

TEST(ConfigPersistence, UncreatableFolderReportsOneLine) {
  testing::TempDataHome data;
  write_file(data.path() / "blocker", "");
  {
    // The data folder now points at a regular file, so no folder can be made below it. The block
    // keeps this setting apart from the second half, which uses `data.product()` again.
    testing::ScopedEnv home("XDG_DATA_HOME", (data.path() / "blocker").string());
    ::testing::internal::CaptureStderr();
    save_config(EngineConfig{});
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.rfind("[Murmurine] config: failed to create dir: ", 0), 0u) << log;
  }
  // A file where the product folder belongs: the folder cannot be made.
  write_file(data.product(), "");
  ::testing::internal::CaptureStderr();
  save_config(EngineConfig{});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[Murmurine] config: failed to create dir: File exists\n");
}

}  // namespace
}  // namespace murmurine::config
