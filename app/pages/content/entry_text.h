#pragma once

#include <QString>

namespace murmurine::pages {

// `text` without the spaces and tabs (any horizontal space) at either end, as
// the add forms send it; line breaks stay.
QString trimmedEntryText(const QString& text);

}  // namespace murmurine::pages
