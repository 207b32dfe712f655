/*
 * Logs the message, then aborts, so neither destructors nor exit handlers run.
 */
#include "common/fatal.h"

#include <cstdlib>
#include <string>

#include "common/log.h"

namespace murmurine {

void fatal_error(std::string_view what) {
  log_line("[Murmurine] fatal: " + std::string(what));
  std::abort();
}

}  // namespace murmurine
