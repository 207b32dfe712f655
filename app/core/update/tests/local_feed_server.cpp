/*
 * Answers GET requests from an in-memory map on a background thread, while the test changes the
 * map and reads the request counts under the same mutex. Binding comes before listening, so the
 * port is known when url is called, and the constructor returns only once the server runs. The
 * destructor stops the server first, as joining the thread would otherwise never end.
 */
#include "local_feed_server.h"

#include <httplib.h>

namespace murmurine::core::testing {

LocalFeedServer::LocalFeedServer() : server_(std::make_unique<httplib::Server>()) {
  server_->Get(R"([\s\S]*)", [this](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    // Counted before the lookup, so requests answered with 404 are included.
    ++requests_[request.path];
    const auto file = files_.find(request.path);
    if (file == files_.end()) {
      response.status = 404;
      return;
    }
    response.set_content(file->second, "application/octet-stream");
  });
  port_ = server_->bind_to_any_port("127.0.0.1");
  listener_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::yield();
}

LocalFeedServer::~LocalFeedServer() {
  server_->stop();
  listener_.join();
}

QString LocalFeedServer::url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
}

void LocalFeedServer::serve(const QString& path, const QByteArray& body) {
  std::lock_guard lock(mutex_);
  files_[path.toStdString()] = body.toStdString();
}

int LocalFeedServer::requestCount(const QString& path) const {
  std::lock_guard lock(mutex_);
  const auto count = requests_.find(path.toStdString());
  return count == requests_.end() ? 0 : count->second;
}

}  // namespace murmurine::core::testing
