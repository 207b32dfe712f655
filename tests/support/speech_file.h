#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace murmurine::testing {

namespace fs = std::filesystem;

// A phrase spoken by espeak-ng into a 16 kHz mono WAV file in a temporary
// folder, removed with the object. The phrase must not contain quotes.
class SpeechFile {
 public:
  explicit SpeechFile(const std::string& phrase) {
    std::string pattern = (fs::temp_directory_path() / "murmurine-speech.XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    const fs::path raw = dir_ / "raw.wav";
    path_ = dir_ / "speech16k.wav";
    made_ = run("espeak-ng -w '" + raw.string() + "' '" + phrase + "'") &&
            run("sox '" + raw.string() + "' -r 16000 -c 1 '" + path_.string() + "'");
  }
  ~SpeechFile() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  bool made() const { return made_; }
  const fs::path& path() const { return path_; }

  static bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

 private:
  fs::path dir_;
  fs::path path_;
  bool made_ = false;
};

// Plays a WAV file into the test session's virtual speaker, which feeds the
// virtual microphone; returns once it has been played.
inline bool play_into_virtual_microphone(const fs::path& wav) {
  return SpeechFile::run("paplay -d virtspk '" + wav.string() + "'");
}

}  // namespace murmurine::testing
