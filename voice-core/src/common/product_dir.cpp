#include "common/product_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace murmurine {
namespace {

std::filesystem::path home_dir() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return {};
}

}  // namespace

std::filesystem::path product_dir() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
    return std::filesystem::path(data) / "Murmurine";
  }
  std::filesystem::path home = home_dir();
  if (home.empty()) return std::filesystem::path(".") / "Murmurine";
  return home / ".local" / "share" / "Murmurine";
}

tl::expected<void, std::string> ensure_product_dir() {
  const std::filesystem::path dir = product_dir();
  std::error_code error;
  if (std::filesystem::is_directory(dir, error)) return {};
  // Ancestors follow the usual umask; the product folder itself holds personal
  // data and is private to the user.
  if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), error);
  if (error) return tl::unexpected(error.message());
  if (::mkdir(dir.c_str(), 0700) == 0) return {};
  const int mkdir_error = errno;
  // Another process may have made the folder meanwhile; a file in its place is
  // a failure to create it, not a later failure to write into it.
  if (mkdir_error == EEXIST && std::filesystem::is_directory(dir, error)) return {};
  return tl::unexpected(std::string(std::strerror(mkdir_error)));
}

}  // namespace murmurine
