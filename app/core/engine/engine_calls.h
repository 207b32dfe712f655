#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace murmurine::core {

// A text handed to an engine function: NUL-terminated UTF-8 that lives as long
// as this object, so a temporary stays valid for the whole call it is an
// argument of. A text holding a NUL reaches the engine cut at its first NUL; an
// absent optional text reaches it as NULL. Implicit on purpose: the call
// functions below take texts as they are.
class EngineCString {
 public:
  EngineCString(const QString& text) : utf8_(text.toUtf8()) {}
  EngineCString(const std::optional<QString>& text) : utf8_(text ? text->toUtf8() : QByteArray()), null_(!text) {}
  // Bytes that are already UTF-8.
  EngineCString(const QByteArray& utf8) : utf8_(utf8) {}

  const char* get() const { return null_ ? nullptr : utf8_.constData(); }

 private:
  QByteArray utf8_;
  bool null_ = false;
};

// Calls `function(leading, text)` with the text as a C string and returns what
// the function returns. `leading` is the engine handle or an already converted
// C string.
template <class Leading, class Function>
decltype(auto) callEngineWithCString(Leading leading, const EngineCString& text, Function&& function) {
  return std::invoke(std::forward<Function>(function), leading, text.get());
}

// As callEngineWithCString, with two texts, both valid for the whole call.
template <class Leading, class Function>
decltype(auto) callEngineWithTwoCStrings(Leading leading, const EngineCString& first, const EngineCString& second,
                                         Function&& function) {
  return std::invoke(std::forward<Function>(function), leading, first.get(), second.get());
}

// As callEngineWithCString, with three texts, all valid for the whole call.
template <class Leading, class Function>
decltype(auto) callEngineWithThreeCStrings(Leading leading, const EngineCString& first, const EngineCString& second,
                                           const EngineCString& third, Function&& function) {
  return std::invoke(std::forward<Function>(function), leading, first.get(), second.get(), third.get());
}

}  // namespace murmurine::core
