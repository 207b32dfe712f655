#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace murmurine::core {

// One dictation or assistant request as the server's history keeps it.
struct ServerHistoryEntry {
  QString id{};
  std::optional<QString> request_id{};
  QString mode{};
  std::optional<QString> input_text{};
  std::optional<QString> output_text{};
  std::optional<QString> intent{};
  std::optional<double> duration_secs{};
  std::optional<QString> app_context{};
  QString created_at{};

  bool operator==(const ServerHistoryEntry&) const = default;
};

// One page of the server's history; `next_cursor` asks for the next one.
struct HistoryPage {
  QList<ServerHistoryEntry> entries{};
  std::optional<QString> next_cursor{};
  bool has_more = false;

  bool operator==(const HistoryPage&) const = default;
};

std::optional<ServerHistoryEntry> decodeServerHistoryEntry(const QByteArray& json);
std::optional<HistoryPage> decodeHistoryPage(const QByteArray& json);

}  // namespace murmurine::core
