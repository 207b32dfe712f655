/*
 * Holds plain value types for preferences, with decoders that report failure as an empty optional.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace murmurine::core {

// One learned preference of the user's persona.
struct UserPreference {
  QString id{};
  QString key{};
  std::optional<QString> display_name{};
  QString value{};
  bool enabled = false;
  std::optional<QString> created_at{};
  std::optional<QString> updated_at{};

  // Compares field by field, so a newly added member counts at once; RecordListModel relies on
  // this to tell whether a row's value changed.
  bool operator==(const UserPreference&) const = default;
};

struct PreferencesResponse {
  QList<UserPreference> preferences{};

  bool operator==(const PreferencesResponse&) const = default;
};

std::optional<UserPreference> decodeUserPreference(const QByteArray& json);
std::optional<PreferencesResponse> decodePreferencesResponse(const QByteArray& json);

}  // namespace murmurine::core
