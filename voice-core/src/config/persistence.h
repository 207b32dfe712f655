#pragma once

#include <filesystem>

#include "config/settings.h"

namespace murmurine::config {

// <product folder>/config.json, computed afresh on every call.
std::filesystem::path config_path();

// The settings from config.json, or the defaults when the file is absent,
// unreadable, too large, not UTF-8 or breaks any reader rule. Writes nothing.
EngineConfig load_config();

// Writes the whole record in the pretty layout, replacing the file atomically.
// Failures are reported on standard error only.
void save_config(const EngineConfig& config);

}  // namespace murmurine::config
