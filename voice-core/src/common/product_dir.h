#pragma once

#include <filesystem>

namespace murmurine {

// The per-user folder of the product: $XDG_DATA_HOME/Murmurine, else
// $HOME/.local/share/Murmurine, else ./Murmurine when no home is known.
// Computed afresh on every call so that tests can move it.
std::filesystem::path product_dir();

// Creates the product folder (and its ancestors) with mode 0700 when absent.
// Returns the operating system's error text on failure, empty on success.
std::string ensure_product_dir();

}  // namespace murmurine
