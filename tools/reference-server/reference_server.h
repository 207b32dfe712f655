#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "reference_store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace murmurine::reference {

// A stand-in for the service the engine speaks to, for using the program
// without it: every endpoint of the API, answered from a data file of its
// own, and a sign-in page at the authorization endpoint's path
// ("/o/oauth2/v2/auth") that returns to murmurine://auth with a code and the
// request's state. It transcribes nothing: a dictation is answered with a
// text that says what was received, and an assistant request with a
// "display" answer saying the same. Listens on 127.0.0.1 only.
class ReferenceServer {
 public:
  static constexpr const char* kSignInPath = "/o/oauth2/v2/auth";

  // Serves on 127.0.0.1:`port` (0: a free port) from the data file at
  // `data_path`; throws when the port cannot be had or the file is damaged.
  ReferenceServer(const std::string& data_path, int port);
  ~ReferenceServer();
  ReferenceServer(const ReferenceServer&) = delete;
  ReferenceServer& operator=(const ReferenceServer&) = delete;

  // "http://127.0.0.1:<port>".
  std::string base_url() const;
  // Blocks until stop() is called from another thread.
  void wait();
  void stop();

 private:
  void handle(const httplib::Request& request, httplib::Response& response);

  std::mutex mutex_;
  ReferenceStore store_;  // guarded by mutex_
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::thread listener_;
};

}  // namespace murmurine::reference
