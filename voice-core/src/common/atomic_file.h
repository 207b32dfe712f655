#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace murmurine {

// Replaces `path` with `contents` so that readers see either the old file or
// the whole new one, never a part: the bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary is renamed over `path`.
// `mode` is the new file's permission bits, less the process umask (which
// is never touched: it is shared by every thread).
// Fails with the operating system's error text.
tl::expected<void, std::string> write_file_atomically(const std::filesystem::path& path, std::string_view contents,
                                                      unsigned mode);

}  // namespace murmurine
