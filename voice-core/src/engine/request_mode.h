#pragma once

namespace murmurine::engine {

// What the server makes of a capture; fixed for a capture at its start.
enum class RequestMode { Dictation = 0, Assistant = 1 };

}  // namespace murmurine::engine
