#pragma once

#include <QString>

namespace murmurine::ui {

// The message the error toast shows for an engine error text: a sentence the
// user can act on for the failures it knows (matched without regard to letter
// case), the text itself, unchanged, for any other.
QString friendlyErrorMessage(const QString& rawText);

}  // namespace murmurine::ui
