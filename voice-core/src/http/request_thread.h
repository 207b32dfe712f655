#pragma once

#include <functional>

#include "http/client.h"

namespace murmurine::http {

// Receives the outcome of a request, on the thread that made it.
using Finish = std::function<void(Outcome)>;

// Makes the request on one of the request threads (a bounded set shared by
// the process; a request may wait for one) and hands its outcome to `finish`.
// When the client cannot be built the request ends after a line on standard
// error, without calling `finish`. When no request thread can run it (the
// system refuses to start one), `finish` gets a NoAnswer on this thread.
void start_request(Request request, Finish finish);

}  // namespace murmurine::http
