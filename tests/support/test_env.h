#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace murmurine::testing {

// Sets an environment variable for the life of the object, restoring the old
// value afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  ~ScopedEnv() { set(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

// A fresh temporary folder used as XDG_DATA_HOME, removed afterwards, so that
// the engine's product folder is private to one test.
class TempDataHome {
 public:
  TempDataHome() : dir_(make()), env_("XDG_DATA_HOME", dir_.string()) {}
  ~TempDataHome() {
    std::error_code ignored;
    std::filesystem::permissions(product(), std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::filesystem::path& path() const { return dir_; }
  std::filesystem::path product() const { return dir_ / "Murmurine"; }

 private:
  static std::filesystem::path make() {
    std::string pattern = (std::filesystem::temp_directory_path() / "murmurine-data.XXXXXX").string();
    return ::mkdtemp(pattern.data());
  }
  std::filesystem::path dir_;
  ScopedEnv env_;
};

}  // namespace murmurine::testing
