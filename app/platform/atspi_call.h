#pragma once

// AT-SPI's headers come before Qt's: GLib names a struct member "signals",
// which Qt's headers make a keyword.
#include <atspi/atspi.h>

#include <QString>

namespace murmurine::platform {

// Frees the error of an AT-SPI call, whose result already tells that it
// failed.
class AtspiCallError {
 public:
  AtspiCallError() = default;
  AtspiCallError(const AtspiCallError&) = delete;
  AtspiCallError& operator=(const AtspiCallError&) = delete;
  ~AtspiCallError() {
    if (error_) g_error_free(error_);
  }
  GError** out() { return &error_; }
  bool failed() const { return error_ != nullptr; }

 private:
  GError* error_ = nullptr;
};

// The text an AT-SPI call returned, whose memory it frees.
inline QString takeAtspiText(gchar* text) {
  const QString result = QString::fromUtf8(text);
  g_free(text);
  return result;
}

}  // namespace murmurine::platform
