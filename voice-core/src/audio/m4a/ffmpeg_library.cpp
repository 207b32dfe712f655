/*
 * Opens the three FFmpeg libraries at run time and fills a table of function pointers by name, all
 * or nothing. The first call to load_ffmpeg does this work, and its outcome, failure included, is
 * kept for the rest of the process. ffmpeg() hands out that same table and relies on the load
 * having succeeded.
 */
#include "audio/m4a/ffmpeg_library.h"

#include <dlfcn.h>

#include <cassert>
#include <iterator>
#include <optional>

namespace murmurine::audio::m4a {
namespace {

// Each library with the others it needs loaded first; they stay loaded.
constexpr const char* kLibraries[] = {MURMURINE_LIBAVUTIL, MURMURINE_LIBAVCODEC, MURMURINE_LIBAVFORMAT};

std::optional<Ffmpeg> load() {
  void* handles[std::size(kLibraries)] = {};
  for (std::size_t index = 0; index < std::size(kLibraries); ++index) {
    handles[index] = dlopen(kLibraries[index], RTLD_NOW | RTLD_LOCAL);
    if (!handles[index]) return std::nullopt;
  }
  // Asks each library in turn, because the function list does not say which one holds a name.
  const auto find = [&handles](const char* name) -> void* {
    for (void* handle : handles) {
      if (void* symbol = dlsym(handle, name)) return symbol;
    }
    return nullptr;
  };
  Ffmpeg functions;
  bool complete = true;
// One name not found leaves `complete` false whatever follows, so a partly filled table is never
// returned.
#define MURMURINE_FFMPEG_FIND(function)                                          \
  functions.function = reinterpret_cast<decltype(&::function)>(find(#function)); \
  complete = complete && functions.function;
  MURMURINE_FFMPEG_FUNCTIONS(MURMURINE_FFMPEG_FIND)
#undef MURMURINE_FFMPEG_FIND
  if (!complete) return std::nullopt;
  functions.av_log_set_level(AV_LOG_QUIET);
  return functions;
}

}  // namespace

const Ffmpeg* load_ffmpeg() {
  static const std::optional<Ffmpeg> loaded = load();
  return loaded ? &*loaded : nullptr;
}

const Ffmpeg& ffmpeg() {
  const Ffmpeg* loaded = load_ffmpeg();
  assert(loaded && "FFmpeg is used only after it loaded");
  return *loaded;
}

}  // namespace murmurine::audio::m4a
