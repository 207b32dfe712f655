#pragma once

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <system_error>
#include <thread>

namespace murmurine::testing {

// Lowers the process-count limit of this process to 1, so that no thread can
// start. Root is exempt from the limit, so a root process first becomes the
// unprivileged "nobody". False when threads can still start.
inline bool forbid_new_threads() {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
    return false;
  }
  const rlimit one{1, 1};
  if (::setrlimit(RLIMIT_NPROC, &one) != 0) return false;
  try {
    std::thread([] {}).join();
    return false;
  } catch (const std::system_error&) {
    return true;
  }
}

// Runs `body` in a forked child and returns the child's wait status: exit 0
// when `body` returned true, 1 when it returned false. `body` reports what
// went wrong on standard error; the child ends with _exit, running no
// handlers of the parent's.
inline int run_in_child(const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    const bool passed = body();
    std::fflush(stderr);
    ::_exit(passed ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

}  // namespace murmurine::testing
