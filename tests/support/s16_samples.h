#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace murmurine::testing {

// The samples of a raw little-endian 16-bit mono file, each as int16 / 32768
// (exact in float). Empty when the file cannot be read.
inline std::vector<float> read_s16_samples(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<float> samples;
  unsigned char bytes[2];
  while (in.read(reinterpret_cast<char*>(bytes), 2)) {
    const auto value = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
    samples.push_back(static_cast<float>(value) / 32768.0f);
  }
  return samples;
}

// `count` samples made by repeating `piece` (which must not be empty).
inline std::vector<float> repeated(const std::vector<float>& piece, std::size_t count) {
  std::vector<float> samples(count);
  for (std::size_t i = 0; i < count; ++i) samples[i] = piece[i % piece.size()];
  return samples;
}

}  // namespace murmurine::testing
