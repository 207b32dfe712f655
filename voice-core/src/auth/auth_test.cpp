/*
 * Runs error_message over a table of bodies, from well-formed refusals to HTML and empty input,
 * and compares the optional it returns.
 */
#include "auth/auth.h"

#include <gtest/gtest.h>

namespace murmurine::auth {
namespace {

TEST(AuthErrorMessage, ReadsTheServersOwnMessageOnly) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {R"({"error":{"message":"Code expired","code":7}})", "Code expired"},
      {R"({"error":"invalid_grant"})", "invalid_grant"},
      {R"({"error":{"message":""}})", ""},
      {R"({"error":{"code":7}})", std::nullopt},
      {R"({"error":{"message":42}})", std::nullopt},
      {R"({"error":null})", std::nullopt},
      {R"({"message":"no error member"})", std::nullopt},
      {R"(["error"])", std::nullopt},
      {"<html>Bad gateway</html>", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [body, message] : cases) EXPECT_EQ(error_message(body), message) << body;
}

}  // namespace
}  // namespace murmurine::auth
