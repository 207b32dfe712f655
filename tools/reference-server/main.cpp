// The reference server: the API the engine speaks, on 127.0.0.1, without the
// service. Usage: murmurine-reference-server [--port N] [--data FILE]
// Default port 8787; default data file
// $XDG_DATA_HOME/Murmurine/reference-server.json (else ~/.local/share/...).
// Stops on SIGINT or SIGTERM.
#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "reference_server.h"

namespace {

std::string default_data_path() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string base = data_home && *data_home ? data_home : std::string(home ? home : ".") + "/.local/share";
  return base + "/Murmurine/reference-server.json";
}

}  // namespace

int main(int argc, char** argv) {
  int port = 8787;
  std::string data = default_data_path();
  for (int i = 1; i < argc; ++i) {
    const bool has_value = i + 1 < argc;
    if (std::strcmp(argv[i], "--port") == 0 && has_value) {
      port = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--data") == 0 && has_value) {
      data = argv[++i];
    } else {
      std::cerr << "usage: murmurine-reference-server [--port N] [--data FILE]\n";
      return 2;
    }
  }

  // The signals are taken by a waiting thread, not by a handler.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  try {
    murmurine::reference::ReferenceServer server(data, port);
    std::cout << "Murmurine reference server on " << server.base_url() << " (data: " << data << ")" << std::endl;
    int received = 0;
    sigwait(&stop_signals, &received);
    server.stop();
  } catch (const std::exception& error) {
    std::cerr << "murmurine-reference-server: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
