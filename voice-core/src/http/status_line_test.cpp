/*
 * Compares status_line with a table of codes, most with a standard phrase.
 */
#include "http/status_line.h"

#include <gtest/gtest.h>

namespace murmurine::http {
namespace {

TEST(StatusLine, CodeAndStandardPhraseElseUnknown) {
  // failure_text puts these lines into failure events, so a changed phrase changes what the events
  // say. 299 counts as a success yet has no phrase.
  const std::pair<long, const char*> cases[] = {
      {200, "200 OK"},
      {204, "204 No Content"},
      {302, "302 Found"},
      {400, "400 Bad Request"},
      {401, "401 Unauthorized"},
      {404, "404 Not Found"},
      {422, "422 Unprocessable Entity"},
      {500, "500 Internal Server Error"},
      {503, "503 Service Unavailable"},
      {299, "299 <unknown status code>"},
      {599, "599 <unknown status code>"},
  };
  for (const auto& [status, line] : cases) EXPECT_EQ(status_line(status), line);
}

}  // namespace
}  // namespace murmurine::http
