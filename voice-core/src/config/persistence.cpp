#include "config/persistence.h"

#include "common/atomic_file.h"
#include "common/log.h"
#include "common/product_dir.h"
#include "common/small_file.h"

namespace murmurine::config {
namespace {

// The real file is a few hundred bytes; anything far larger is not ours and is
// not read into memory.
constexpr std::size_t kMaxConfigBytes = 1 << 20;

}  // namespace

std::filesystem::path config_path() { return product_dir() / "config.json"; }

EngineConfig load_config() {
  const std::optional<std::string> text = read_small_file(config_path(), kMaxConfigBytes);
  if (!text) return {};
  return EngineConfig::deserialize(*text).value_or(EngineConfig{});
}

void save_config(const EngineConfig& config) {
  if (std::string error = ensure_product_dir(); !error.empty()) {
    log_line("[Murmurine] config: failed to create dir: " + error);
    return;
  }
  const EngineConfig::Serialized serialized = config.serialize(JsonLayout::Pretty);
  if (!serialized.error.empty()) {
    log_line("[Murmurine] config: serialization error: " + serialized.error);
    return;
  }
  if (std::string error = write_file_atomically(config_path(), serialized.text, 0666); !error.empty()) {
    log_line("[Murmurine] config: failed to write: " + error);
  }
}

}  // namespace murmurine::config
