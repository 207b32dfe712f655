/*
 * Joins the line and its newline in one buffer before writing, as two writes could let another
 * thread's output in between.
 */
#include "common/log.h"

#include <cstdio>
#include <string>

namespace murmurine {

void log_line(std::string_view line) {
  std::string buffer;
  buffer.reserve(line.size() + 1);
  buffer.append(line);
  buffer.push_back('\n');
  std::fwrite(buffer.data(), 1, buffer.size(), stderr);
}

}  // namespace murmurine
