#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace murmurine {

// The contents of a regular file (a link to one is followed) of at most
// `max_bytes`. Nothing when it is missing or unreadable, larger, or anything
// but a regular file: a FIFO or a device is never waited on or read.
std::optional<std::string> read_small_file(const std::filesystem::path& path, std::size_t max_bytes);

}  // namespace murmurine
