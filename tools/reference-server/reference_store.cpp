/*
 * Holds the server's whole state as one JSON tree, read at construction and written back in full
 * by save(). Callers change the tree through the references that data() and account() return, and
 * nothing reaches the disk until save() is called. The identifier counter lives in the same tree,
 * so it is saved together with the entries that were numbered from it.
 */
#include "reference_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace murmurine::reference {
namespace {

nlohmann::json empty_data() {
  return {{"next_id", 1},
          {"codes", nlohmann::json::object()},
          {"devices", nlohmann::json::object()},
          {"accounts", nlohmann::json::object()}};
}

}  // namespace

ReferenceStore::ReferenceStore(std::string path) : path_(std::move(path)), data_(empty_data()) {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  nlohmann::json read = nlohmann::json::parse(in, nullptr, false);
  // The parse reports bad text as a discarded value instead of throwing, so this one test turns
  // away malformed JSON as well as a valid array or number.
  if (!read.is_object()) throw std::runtime_error(path_ + " is not a data file of the reference server");
  // Top-level keys from the file replace the defaults, so a file without "devices" still ends up
  // with an empty object there.
  data_.update(read);
}

std::string ReferenceStore::next_id(const std::string& prefix) {
  const long long id = data_["next_id"].get<long long>();
  data_["next_id"] = id + 1;
  return prefix + "-" + std::to_string(id);
}

nlohmann::json& ReferenceStore::account(const std::string& email) {
  nlohmann::json& accounts = data_["accounts"];
  if (!accounts.contains(email)) {
    nlohmann::json actions = nlohmann::json::array();
    for (const auto& [name, description, phrase] :
         {std::tuple{"Open a website", "Opens the address you name in the browser", "open"},
          std::tuple{"Search the web", "Searches the web for what you say", "search for"}}) {
      actions.push_back({{"id", next_id("a")},
                         {"name", name},
                         {"description", description},
                         {"trigger_phrase", phrase},
                         {"enabled", true}});
    }
    // On a fresh file the two actions take a-1 and a-2, so the account becomes user-3.
    accounts[email] = {{"sub", next_id("user")},
                       {"vocab", nlohmann::json::array()},
                       {"replacements", nlohmann::json::array()},
                       {"preferences", nlohmann::json::array()},
                       {"actions", actions},
                       {"history", nlohmann::json::array()},
                       {"feedback", nlohmann::json::array()}};
  }
  return accounts[email];
}

bool ReferenceStore::save() const {
  const std::filesystem::path target(path_);
  std::error_code ignored;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ignored);
  // Made beside the target, because a rename is atomic only within one file system.
  std::string temporary = path_ + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());  // mode 0600
  bool saved = fd >= 0;
  if (saved) {
    const std::string text = data_.dump(2) + "\n";
    // Synced before the rename, so that the final name does not come to stand for contents still
    // unwritten.
    saved = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    saved = saved && ::rename(temporary.c_str(), path_.c_str()) == 0;
    if (!saved) ::unlink(temporary.c_str());
  }
  if (!saved) std::cerr << "reference server: cannot save " << path_ << ": " << std::strerror(errno) << "\n";
  return saved;
}

}  // namespace murmurine::reference
