/*
 * Points the standard output descriptor at a temporary file and later puts the saved descriptor
 * back, so writes that bypass stdio are caught too.
 */
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

namespace murmurine::testing {

// What the process writes to its standard output while this lives, or until
// text() is read.
class StdoutCapture {
 public:
  StdoutCapture() : file_(std::tmpfile()) {
    // Text buffered earlier must go to the real output now, or it would land in the file.
    std::fflush(stdout);
    if (file_) {
      saved_ = ::dup(STDOUT_FILENO);
      ::dup2(::fileno(file_), STDOUT_FILENO);
    }
  }
  ~StdoutCapture() {
    restore();
    if (file_) std::fclose(file_);
  }
  StdoutCapture(const StdoutCapture&) = delete;
  StdoutCapture& operator=(const StdoutCapture&) = delete;

  std::string text() {
    restore();
    std::string written;
    if (!file_) return written;
    std::rewind(file_);
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file_)) written.append(buffer, n);
    return written;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
    // Makes a second call, such as the destructor's after text(), do nothing.
    saved_ = -1;
  }

  std::FILE* file_;
  int saved_ = -1;
};

}  // namespace murmurine::testing
