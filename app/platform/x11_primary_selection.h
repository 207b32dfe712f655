#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <optional>

namespace murmurine::platform {

// The text of the PRIMARY selection (what the user last selected) when the
// X client that made `clientWindow` owns it; none when another client owns
// it, it holds no text, or its owner does not answer before the deadline.
// Read on a connection of its own, so a hung owner cannot hold the main
// thread past the deadline. Main thread only; none off X11.
std::optional<QString> primarySelectionOwnedBy(unsigned long clientWindow, QDeadlineTimer deadline);

}  // namespace murmurine::platform
