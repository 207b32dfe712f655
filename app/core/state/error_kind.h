#pragma once

#include <QString>

namespace murmurine::core {

// The analytics kind of an engine error message: "network", "server",
// "encoding", "no_speech", "audio" or "other", by the first telling word the
// message holds (case-insensitive).
QString classifyErrorKind(const QString& message);

}  // namespace murmurine::core
