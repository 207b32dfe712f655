#include "http/request_thread.h"

#include <thread>

#include "common/log.h"

namespace murmurine::http {

void start_request(Request request, Finish finish) {
  std::thread([request = std::move(request), finish = std::move(finish)]() mutable {
    std::optional<Outcome> outcome = exchange(request);
    if (!outcome) {
      log_line("[Murmurine] HTTP client could not be built; request not sent");
      return;
    }
    finish(std::move(*outcome));
  }).detach();
}

}  // namespace murmurine::http
