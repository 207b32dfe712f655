/*
 * Creates Ed25519 key pairs, signs update files with them and converts bytes to and from base64,
 * all through libsodium. Keys and signatures are raw bytes held in std::string, and the two base64
 * functions turn such bytes into text and back. Key creation and signing start the library first
 * and throw when it cannot start.
 */
#include "support/update_signing.h"

#include <sodium.h>

#include <stdexcept>

#include "core/update/update_signed_message.h"

namespace murmurine::testing {
namespace {

// sodium_init() returns 1 when the library already runs, so repeated calls pass and only a
// negative result is a failure.
void require_sodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

}  // namespace

SigningKeyPair make_signing_key_pair() {
  require_sodium();
  SigningKeyPair pair{std::string(crypto_sign_PUBLICKEYBYTES, '\0'), std::string(crypto_sign_SECRETKEYBYTES, '\0')};
  crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.public_key.data()),
                      reinterpret_cast<unsigned char*>(pair.secret_key.data()));
  return pair;
}

std::string sign_update(std::string_view version, std::string_view file_name, std::string_view file,
                        const std::string& secret_key) {
  require_sodium();
  if (secret_key.size() != crypto_sign_SECRETKEYBYTES) throw std::invalid_argument("not an Ed25519 secret key");
  crypto_sign_state state;
  crypto_sign_init(&state);
  // Prefix and file are hashed as one stream, so a verifier must feed them in this order. The
  // multi-part calls make an Ed25519ph signature, which the single-call
  // crypto_sign_verify_detached() does not accept.
  const std::string prefix = core::updateSignedPrefix(version, file_name);
  crypto_sign_update(&state, reinterpret_cast<const unsigned char*>(prefix.data()), prefix.size());
  crypto_sign_update(&state, reinterpret_cast<const unsigned char*>(file.data()), file.size());
  std::string signature(crypto_sign_BYTES, '\0');
  crypto_sign_final_create(&state, reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                           reinterpret_cast<const unsigned char*>(secret_key.data()));
  return signature;
}

std::string to_base64(std::string_view bytes) {
  // The encoded length counts the terminating NUL: 3 bytes need 5 characters here, and 4 remain
  // after the resize.
  std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.size() - 1);  // the terminating NUL
  return text;
}

std::string from_base64(std::string_view text) {
  // Decoded bytes never outnumber the base64 characters, so the text's size is room enough.
  std::string bytes(text.size(), '\0');
  std::size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(), nullptr,
                        &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    return {};
  }
  bytes.resize(length);
  return bytes;
}

}  // namespace murmurine::testing
