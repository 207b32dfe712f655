#pragma once

#include <string>
#include <string_view>

namespace murmurine::testing {

// An Ed25519 key pair for signing update files, raw bytes.
struct SigningKeyPair {
  std::string public_key;  // 32 bytes
  std::string secret_key;  // 64 bytes
};

SigningKeyPair make_signing_key_pair();
// The signature (64 bytes) that the update feed carries for the release
// `version` of the file named `file_name` holding `file`.
std::string sign_update(std::string_view version, std::string_view file_name, std::string_view file,
                        const std::string& secret_key);
// Standard base64 with padding, as the update feed carries keys and signatures.
std::string to_base64(std::string_view bytes);
// Empty when `text` is not standard base64.
std::string from_base64(std::string_view text);

}  // namespace murmurine::testing
