/*
 * Plain value records for voice actions and the functions that decode them from JSON, giving
 * nothing on any failure.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace murmurine::core {

// One voice action.
struct ServerAction {
  QString id{};
  QString name{};
  // Absent or null JSON gives nullopt, whereas "" is kept as a present, empty string, and the two
  // compare unequal.
  std::optional<QString> description{};
  std::optional<QString> trigger_phrase{};
  bool enabled = false;

  bool operator==(const ServerAction&) const = default;
};

struct ActionsResponse {
  QList<ServerAction> actions{};

  bool operator==(const ActionsResponse&) const = default;
};

std::optional<ServerAction> decodeServerAction(const QByteArray& json);
std::optional<ActionsResponse> decodeActionsResponse(const QByteArray& json);

}  // namespace murmurine::core
