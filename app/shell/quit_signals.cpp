/*
 * The signal handler writes one byte to a non-blocking pipe, and a socket notifier on the other
 * end turns it into quitRequested() from the event loop, where ordinary Qt code may run.
 */
#include "quit_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace murmurine::shell {
namespace {

int pipeEnds[2] = {-1, -1};

}  // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
  Q_ASSERT_X(pipeEnds[0] < 0, "QuitSignals", "one per process");
  if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
    qWarning("[Murmurine] Quit signals end the program at once: no pipe");
    return;
  }
  notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char drained[16];
    // Reads until the pipe is empty, else the notifier would fire again; several signals waiting
    // together give one quitRequested().
    while (::read(pipeEnds[0], drained, sizeof drained) > 0) {
    }
    emit quitRequested();
  });
  // Installed after the pipe exists, so the handler never writes to descriptor -1.
  struct sigaction action {};
  action.sa_handler = &QuitSignals::handle;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

void QuitSignals::handle(int) {
  // write() may change errno under the code that the signal interrupted.
  const int saved = errno;
  const char byte = 1;
  // A full pipe already holds a pending quit.
  [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
  errno = saved;
}

}  // namespace murmurine::shell
