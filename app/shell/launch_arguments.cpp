/*
 * Filters callback links out of the argument list in place, keeping the order of the rest.
 */
#include "launch_arguments.h"

#include <cstring>

#include "single_instance.h"

namespace murmurine::shell {

QString takeCallbackUrl(int& argc, char** argv) {
  QString first;
  int kept = 1;
  for (int index = 1; index < argc; ++index) {
    char* argument = argv[index];
    const QString text = QString::fromLocal8Bit(argument);
    if (!SingleInstance::isCallbackUrl(text)) {
      argv[kept++] = argument;
      continue;
    }
    if (first.isEmpty()) first = text;
    // `text` already holds its own copy, so the link survives the wipe.
    std::memset(argument, 0, std::strlen(argument));
  }
  for (int index = kept; index < argc; ++index) argv[index] = nullptr;
  argc = kept;
  return first;
}

}  // namespace murmurine::shell
