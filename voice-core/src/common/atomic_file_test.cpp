#include "common/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "support/test_env.h"

namespace murmurine {
namespace {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

// Lowers the file-size limit for the scope, so that a write past it fails with
// EFBIG the way a full disk fails a write part-way.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  sighandler_t old_handler_;
};

TEST(AtomicFile, ReplacesContentsWithTheGivenMode) {
  testing::TempDataHome dir;
  const auto path = dir.path() / "state.json";
  ASSERT_EQ(write_file_atomically(path, "first", 0600), "");
  ASSERT_EQ(write_file_atomically(path, "second", 0600), "");
  EXPECT_EQ(read_file(path), "second");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left";
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileWhole) {
  testing::TempDataHome dir;
  const auto path = dir.path() / "config.json";
  ASSERT_EQ(write_file_atomically(path, "old contents", 0644), "");
  std::string error;
  {
    FileSizeLimit limit(16);
    error = write_file_atomically(path, std::string(4096, 'x'), 0644);
  }
  EXPECT_NE(error, "");
  EXPECT_EQ(read_file(path), "old contents");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no partial temporary left";
}

TEST(AtomicFile, ReportsAnUnwritableFolder) {
  EXPECT_NE(write_file_atomically("/nonexistent-folder/config.json", "x", 0644), "");
}

}  // namespace
}  // namespace murmurine
