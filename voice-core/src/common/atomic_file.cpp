#include "common/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace murmurine {
namespace {

std::string write_all(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return std::strerror(errno);
    }
    contents.remove_prefix(static_cast<size_t>(written));
  }
  return {};
}

// A fresh name beside `path`: the process, a per-process count and the clock
// keep names of concurrent saves apart; O_EXCL settles any clash.
std::string temporary_name(const std::filesystem::path& path) {
  static std::atomic<unsigned> count{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return path.string() + "." + std::to_string(::getpid()) + "-" + std::to_string(count++) + "-" +
         std::to_string(ticks % 1'000'000);
}

// Creates the temporary with its final mode: the kernel applies the umask,
// which is never read or changed here (it is shared by every thread).
int create_temporary(const std::filesystem::path& path, unsigned mode, std::string& temp) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temp = temporary_name(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

tl::expected<void, std::string> write_file_atomically(const std::filesystem::path& path, std::string_view contents,
                                                      unsigned mode) {
  std::string temp;
  const int fd = create_temporary(path, mode, temp);
  if (fd < 0) return tl::unexpected(std::string(std::strerror(errno)));

  std::string error = write_all(fd, contents);
  if (error.empty() && ::fsync(fd) != 0) error = std::strerror(errno);
  if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
  if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0) error = std::strerror(errno);
  if (error.empty()) return {};
  ::unlink(temp.c_str());
  return tl::unexpected(std::move(error));
}

}  // namespace murmurine
