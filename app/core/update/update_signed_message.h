#pragma once

#include <string>
#include <string_view>

namespace murmurine::core {

// What an update's signature covers: this prefix, naming the release's
// version (as the feed writes it) and its file's name (the last part of its
// download address), followed by the file's bytes. A signed file thus passes
// only under the version and the name it was released with, never relabelled
// as a newer release. Each field carries its length, so no two releases share
// a message.
inline std::string updateSignedPrefix(std::string_view version, std::string_view fileName) {
  std::string prefix = "Murmurine update\n";
  for (const std::string_view field : {version, fileName}) {
    prefix += std::to_string(field.size());
    prefix += ':';
    prefix += field;
    prefix += '\n';
  }
  return prefix;
}

}  // namespace murmurine::core
