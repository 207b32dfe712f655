#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace murmurine::reference {

// The reference server's data, kept in a JSON file of its own and written
// back whole after every change:
//   {"next_id": 8,
//    "codes": {"<sign-in code>": "<e-mail>"},
//    "devices": {"<device key>": {"email": "...", "machine_id": "..."}},
//    "accounts": {"<e-mail>": {"sub", "vocab", "replacements", "preferences",
//                              "actions", "history", "feedback"}}}
// Not thread-safe: the server holds its lock around every use.
class ReferenceStore {
 public:
  // Reads the file; a missing one starts empty, a damaged one is an error
  // (std::runtime_error), so that no data is overwritten unread.
  explicit ReferenceStore(std::string path);

  const std::string& path() const { return path_; }
  nlohmann::json& data() { return data_; }
  // A new identifier, e.g. "w-8", never given before.
  std::string next_id(const std::string& prefix);
  // The account of `email`, made with the default voice actions on first use.
  nlohmann::json& account(const std::string& email);
  // Replaces the file atomically with mode 0600; false (and one line on
  // standard error) when it cannot.
  bool save() const;

 private:
  std::string path_;
  nlohmann::json data_;
};

}  // namespace murmurine::reference
