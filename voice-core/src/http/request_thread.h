#pragma once

#include <functional>

#include "http/client.h"

namespace murmurine::http {

// Receives the outcome of a request, on the request's own thread.
using Finish = std::function<void(Outcome)>;

// Starts a thread of its own (detached: nothing waits for it) that makes the
// request and hands its outcome to `finish`. When the client cannot be built
// the thread ends after a line on standard error, without calling `finish`.
// Throws std::system_error when no thread can be started.
void start_request(Request request, Finish finish);

}  // namespace murmurine::http
