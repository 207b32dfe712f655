// Signs update files for the update feed.
//   murmurine-sign-update keygen SECRET_KEY_FILE
//     makes a key pair, writes the secret key (base64) to the new file, mode
//     0600, and prints the public key: the build setting
//     MURMURINE_UPDATE_PUBLIC_KEY.
//   murmurine-sign-update sign SECRET_KEY_FILE FILE
//     prints the feed members "length" and "signature" of FILE.
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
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

int sign(const char* key_path, const char* file_path) {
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
  std::cout << "\"length\": " << file->size() << ", \"signature\": \"" << to_base64(sign_detached(*file, secret_key))
            << "\"\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "keygen" && argc == 3) return keygen(argv[2]);
    if (command == "sign" && argc == 4) return sign(argv[2], argv[3]);
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  std::cerr << "usage: murmurine-sign-update keygen SECRET_KEY_FILE\n"
               "       murmurine-sign-update sign SECRET_KEY_FILE FILE\n";
  return 2;
}
