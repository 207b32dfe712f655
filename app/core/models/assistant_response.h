#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace murmurine::core {

// What the assistant shows for a "display" answer. `format` is carried but
// not read.
struct AssistantDisplayContent {
  QString content{};
  std::optional<QString> format{};

  bool operator==(const AssistantDisplayContent&) const = default;
};

// The preference an answer of intent "preference" stored.
struct AssistantPreferencePayload {
  QString key{};
  QString value{};

  bool operator==(const AssistantPreferencePayload&) const = default;
};

// The decoded answer of an assistant request. The members carry the JSON
// keys' names.
struct AssistantResponse {
  QString intent{};
  std::optional<QString> request_id{};
  std::optional<AssistantDisplayContent> display{};
  std::optional<QString> inject_text{};
  std::optional<AssistantPreferencePayload> preference{};

  bool operator==(const AssistantResponse&) const = default;
};

// Decodes an answer body: a JSON object whose required members are present
// with the right type and whose optional ones are absent, null or of the right
// type; other members are ignored. On failure returns nothing and, when
// `error` is given, says which member was wrong.
std::optional<AssistantResponse> decodeAssistantResponse(const QByteArray& json, QString* error = nullptr);

}  // namespace murmurine::core
