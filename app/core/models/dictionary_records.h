#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace murmurine::core {

// One replacement rule: dictated `match_text` becomes `replacement`.
// `created_at` is kept as the server wrote it.
struct DictionaryEntry {
  QString id{};
  QString match_text{};
  QString replacement{};
  std::optional<QString> created_at{};

  bool operator==(const DictionaryEntry&) const = default;
};

struct DictionaryEntriesResponse {
  QList<DictionaryEntry> entries{};

  bool operator==(const DictionaryEntriesResponse&) const = default;
};

// One word of the user's vocabulary.
struct VocabEntry {
  QString id{};
  QString word{};
  std::optional<QString> created_at{};

  bool operator==(const VocabEntry&) const = default;
};

struct VocabEntriesResponse {
  QList<VocabEntry> entries{};

  bool operator==(const VocabEntriesResponse&) const = default;
};

std::optional<DictionaryEntry> decodeDictionaryEntry(const QByteArray& json);
std::optional<DictionaryEntriesResponse> decodeDictionaryEntriesResponse(const QByteArray& json);
std::optional<VocabEntry> decodeVocabEntry(const QByteArray& json);
std::optional<VocabEntriesResponse> decodeVocabEntriesResponse(const QByteArray& json);

}  // namespace murmurine::core
