#pragma once

#include <filesystem>
#include <string>
#include <tl/expected.hpp>

namespace murmurine {

// The per-user folder of the product: $XDG_DATA_HOME/Murmurine, else
// $HOME/.local/share/Murmurine, else ./Murmurine when no home is known.
// Computed afresh on every call so that tests can move it.
std::filesystem::path product_dir();

// Creates the product folder (and its ancestors) with mode 0700 when absent.
// Fails with the operating system's error text.
tl::expected<void, std::string> ensure_product_dir();

}  // namespace murmurine
