#pragma once

#include <QString>

namespace murmurine::shell {

// Takes every murmurine: link out of the program's arguments before anything
// else reads them: each is removed from argv, argc shrinks, and its bytes in
// the process's argument area are overwritten, so that /proc/<pid>/cmdline
// never shows it again. Returns the first such link, or an empty text.
QString takeCallbackUrl(int& argc, char** argv);

}  // namespace murmurine::shell
