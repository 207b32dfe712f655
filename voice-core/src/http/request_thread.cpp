/*
 * Runs exchange() on the shared request runner and hands over its outcome; a refused submission
 * becomes a NoAnswer, so callers treat it like a network failure.
 */
#include "http/request_thread.h"

#include <memory>

#include "common/log.h"
#include "common/task_runner.h"

namespace murmurine::http {
namespace {

struct Job {
  Request request;
  Finish finish;
};

}  // namespace

void start_request(Request request, Finish finish) {
  // Both lambdas share one Job, so neither needs its own copy of the request.
  auto job = std::make_shared<Job>(std::move(request), std::move(finish));
  request_runner().submit(
      [job] {
        std::optional<Outcome> outcome = exchange(job->request);
        if (!outcome) {
          log_line("[Murmurine] HTTP client could not be built; request not sent");
          return;
        }
        job->finish(std::move(*outcome));
      },
      [job](const std::string& reason) { job->finish(NoAnswer{"no thread to make the request: " + reason}); });
}

}  // namespace murmurine::http
