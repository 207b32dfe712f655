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
  if (const auto made = ensure_product_dir(); !made) {
    log_line("[Murmurine] config: failed to create dir: " + made.error());
    return;
  }
  const auto serialized = config.serialize(JsonLayout::Pretty);
  if (!serialized) {
    log_line("[Murmurine] config: serialization error: " + serialized.error());
    return;
  }
  if (const auto written = write_file_atomically(config_path(), *serialized, 0666); !written) {
    log_line("[Murmurine] config: failed to write: " + written.error());
  }
}

}  // namespace murmurine::config
