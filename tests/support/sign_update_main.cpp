// Signs update files for the update feed.
//   murmurine-sign-update keygen SECRET_KEY_FILE
//     makes a key pair, writes the secret key (base64) to the new file, mode
//     0600, and prints the public key: the build setting
//     MURMURINE_UPDATE_PUBLIC_KEY.
//   murmurine-sign-update sign SECRET_KEY_FILE VERSION FILE
//     prints the feed members "version", "length" and "signature" of FILE
//     released as VERSION. The signature also binds FILE's name: the feed's
//     "url" must end in that name.
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "support/update_signing.h"

namespace {

using namespace murmurine::testing;

std::optional<std::string> read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int keygen(const char* key_path) {
  const SigningKeyPair pair = make_signing_key_pair();
  const int fd = ::open(key_path, O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) {
    std::cerr << "cannot create " << key_path << " (it must not exist yet)\n";
    return 1;
  }
  const std::string text = to_base64(pair.secret_key) + "\n";
  const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
  ::close(fd);
  if (!written) {
    std::cerr << "cannot write " << key_path << "\n";
    return 1;
  }
  std::cout << to_base64(pair.public_key) << "\n";
  return 0;
}

int sign(const char* key_path, const std::string& version, const char* file_path) {
  if (version.empty() || version.find_first_not_of("0123456789.") != std::string::npos) {
    std::cerr << "VERSION must be a release number such as 0.2.0\n";
    return 1;
  }
  std::optional<std::string> key_text = read_file(key_path);
  std::optional<std::string> file = read_file(file_path);
  if (!key_text || !file) {
    std::cerr << "cannot read " << (key_text ? file_path : key_path) << "\n";
    return 1;
  }
  while (!key_text->empty() && std::isspace(static_cast<unsigned char>(key_text->back()))) key_text->pop_back();
  const std::string secret_key = from_base64(*key_text);
  if (secret_key.empty()) {
    std::cerr << key_path << " holds no secret key\n";
    return 1;
  }
  const std::string file_name = std::filesystem::path(file_path).filename().string();
  std::cout << "\"version\": \"" << version << "\", \"length\": " << file->size() << ", \"signature\": \""
            << to_base64(sign_update(version, file_name, *file, secret_key)) << "\"\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "keygen" && argc == 3) return keygen(argv[2]);
    if (command == "sign" && argc == 5) return sign(argv[2], argv[3], argv[4]);
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  std::cerr << "usage: murmurine-sign-update keygen SECRET_KEY_FILE\n"
               "       murmurine-sign-update sign SECRET_KEY_FILE VERSION FILE\n";
  return 2;
}
