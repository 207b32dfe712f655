/*
 * Checks write_file_atomically on real folders: contents, permission bits, clean-up after a
 * failure, and the umask under concurrent saves. The program replaces the C library's umask with a
 * slowed one, and FileSizeLimit makes a write fail part-way. The mask and the limit belong to the
 * whole process, so both are put back after use.
 */
#include "common/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "support/test_env.h"

// Every umask change in this test program takes a little while, so that two
// threads that change it at once are caught at it every time.
extern "C" mode_t umask(mode_t mask) {
  // Goes to the kernel directly, since a call to ::umask would land in this function again and
  // recurse.
  const auto old = static_cast<mode_t>(::syscall(SYS_umask, mask));
  // The pause comes after the change, which widens the time in which another thread can see or
  // save the wrong mask.
  std::this_thread::sleep_for(std::chrono::microseconds(200));
  return old;
}

namespace murmurine {
namespace {

// A file that cannot be opened reads as an empty string, so a comparison with expected text still
// fails.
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
    // A write past the limit also raises SIGXFSZ, whose default action ends the process; with the
    // signal ignored, write returns EFBIG instead.
    old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit drops. A lowered hard limit could not be raised again without privilege,
    // and the destructor would fail to restore it.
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
  ASSERT_TRUE(write_file_atomically(path, "first", 0600));
  ASSERT_TRUE(write_file_atomically(path, "second", 0600));
  EXPECT_EQ(read_file(path), "second");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left";
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileWhole) {
  testing::TempDataHome dir;
  const auto path = dir.path() / "config.json";
  ASSERT_TRUE(write_file_atomically(path, "old contents", 0644));
  tl::expected<void, std::string> written;
  {
    // The first write of the 4096 bytes stores 16 and the next one fails, so the temporary already
    // holds data when the error comes. The inner scope lifts the limit before the checks.
    FileSizeLimit limit(16);
    written = write_file_atomically(path, std::string(4096, 'x'), 0644);
  }
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(), "File too large");
  EXPECT_EQ(read_file(path), "old contents");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no partial temporary left";
}

// The umask as the kernel reports it, read without changing it.
mode_t current_umask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The rfind from position 0 is a prefix test. The number is octal text, so "0027" must be read
    // in base 8 to give 027.
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  }
  ADD_FAILURE() << "no Umask line in /proc/self/status";
  return 0;
}

TEST(AtomicFile, SavesOnManyThreadsLeaveTheUmaskAlone) {
  testing::TempDataHome dir;
  // 027 takes away group write and all access for others: 0666 becomes 0640, while 0600 has none
  // of those bits and stays as it is.
  const mode_t old_mask = ::umask(027);
  std::vector<std::thread> savers;
  for (int t = 0; t < 4; ++t) {
    savers.emplace_back([&, t] {
      const auto path = dir.path() / ("file" + std::to_string(t));
      for (int i = 0; i < 300; ++i) EXPECT_TRUE(write_file_atomically(path, "x", t % 2 ? 0666 : 0600));
    });
  }
  for (auto& saver : savers) saver.join();
  // Must come before the mask is restored, or a change left behind by a saver would be hidden.
  EXPECT_EQ(current_umask(), 027u);
  ::umask(old_mask);

  struct stat shared {
  }, owned{};
  ASSERT_EQ(::stat((dir.path() / "file1").c_str(), &shared), 0);
  ASSERT_EQ(::stat((dir.path() / "file0").c_str(), &owned), 0);
  EXPECT_EQ(shared.st_mode & 0777, 0640u) << "the umask applies to a 0666 file";
  EXPECT_EQ(owned.st_mode & 0777, 0600u);
}

TEST(AtomicFile, ReportsAnUnwritableFolder) {
  const auto written = write_file_atomically("/nonexistent-folder/config.json", "x", 0644);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(), "No such file or directory");
}

}  // namespace
}  // namespace murmurine
