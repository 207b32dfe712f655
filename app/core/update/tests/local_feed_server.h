#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace murmurine::core::testing {

// A plain HTTP server on 127.0.0.1 serving files from memory, standing in for
// the update feed and its downloads. Counts the requests of each path.
class LocalFeedServer {
 public:
  LocalFeedServer();
  ~LocalFeedServer();

  // "http://127.0.0.1:<port>" followed by `path`.
  QString url(const QString& path) const;
  // Serves `body` at `path` from now on.
  void serve(const QString& path, const QByteArray& body);
  int requestCount(const QString& path) const;

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread listener_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> files_;  // guarded by mutex_
  std::map<std::string, int> requests_;       // guarded by mutex_
};

}  // namespace murmurine::core::testing
