#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace murmurine::core {

// Reads the members of one JSON object strictly: a required member that is
// missing or null fails, an optional one that is missing or null is absent,
// and a member of the wrong JSON type fails either way. Unknown members are
// ignored; keys are case-sensitive. The first failure is kept, with a message
// naming the member when `error` is given; later failures change nothing, and
// the caller drops what was read.
class JsonObjectReader {
 public:
  // Reads one record from the reader of its object.
  template <typename Record>
  using ReadFunction = Record (*)(JsonObjectReader&);

  explicit JsonObjectReader(QJsonObject object, QString path = {}, QString* error = nullptr);

  bool failed() const { return failed_; }

  // T is one of QString (a JSON string), qint64 (a JSON number that is a whole
  // number within 64 bits), double (any JSON number) or bool (true or false).
  template <typename T>
  T required(const char* key);
  template <typename T>
  std::optional<T> optional(const char* key);

  // A nested object read by `read`; absent when missing or null.
  template <typename Record>
  std::optional<Record> optionalRecord(const char* key, ReadFunction<Record> read);

  // A JSON array of objects, each read by `read`; one bad element fails it.
  template <typename Record>
  QList<Record> requiredList(const char* key, ReadFunction<Record> read);

  // Fails the read of a member whose JSON type was right but whose value is
  // not acceptable.
  void reject(const char* key, const char* problem);

  // Reads every element of `array` (found at `path`) as an object with `read`;
  // nothing when an element is not an object or does not read.
  template <typename Record>
  static std::optional<QList<Record>> readArray(const QJsonArray& array, const QString& path, QString* error,
                                                ReadFunction<Record> read);

 private:
  std::optional<QJsonObject> optionalObject(const char* key);
  std::optional<QJsonArray> requiredArray(const char* key);
  QString memberPath(const char* key) const;
  void fail(const char* key, const char* problem);
  static void report(QString* error, const QString& path, const char* problem);

  QJsonObject object_;
  QString path_;
  QString* error_;
  bool failed_ = false;
};

// Parses `json` as a JSON object or array (`wantArray`); nothing, with the
// parser's message in `error`, when it is neither valid JSON nor of that kind.
std::optional<QJsonValue> parseJsonDocument(const QByteArray& json, bool wantArray, QString* error);

// Decodes a document that is one record.
template <typename Record>
std::optional<Record> decodeJsonRecord(const QByteArray& json, JsonObjectReader::ReadFunction<Record> read,
                                       QString* error = nullptr) {
  const std::optional<QJsonValue> document = parseJsonDocument(json, false, error);
  if (!document) return std::nullopt;
  JsonObjectReader reader(document->toObject(), QString(), error);
  Record record = read(reader);
  if (reader.failed()) return std::nullopt;
  return record;
}

// Decodes a document that is an array of records; one bad element fails it.
template <typename Record>
std::optional<QList<Record>> decodeJsonRecordArray(const QByteArray& json, JsonObjectReader::ReadFunction<Record> read,
                                                   QString* error = nullptr) {
  const std::optional<QJsonValue> document = parseJsonDocument(json, true, error);
  if (!document) return std::nullopt;
  return JsonObjectReader::readArray(document->toArray(), QString(), error, read);
}

template <typename Record>
std::optional<Record> JsonObjectReader::optionalRecord(const char* key, ReadFunction<Record> read) {
  const std::optional<QJsonObject> object = optionalObject(key);
  if (!object) return std::nullopt;
  JsonObjectReader reader(*object, memberPath(key), error_);
  Record record = read(reader);
  if (reader.failed()) {
    failed_ = true;
    return std::nullopt;
  }
  return record;
}

template <typename Record>
QList<Record> JsonObjectReader::requiredList(const char* key, ReadFunction<Record> read) {
  const std::optional<QJsonArray> array = requiredArray(key);
  if (!array) return {};
  std::optional<QList<Record>> records = readArray(*array, memberPath(key), error_, read);
  if (!records) {
    failed_ = true;
    return {};
  }
  return *std::move(records);
}

template <typename Record>
std::optional<QList<Record>> JsonObjectReader::readArray(const QJsonArray& array, const QString& path, QString* error,
                                                         ReadFunction<Record> read) {
  QList<Record> records;
  records.reserve(array.size());
  for (qsizetype i = 0; i < array.size(); ++i) {
    // The path only names a failure: without a message to write, a long
    // answer makes none.
    const QString elementPath = error ? QStringLiteral("%1[%2]").arg(path).arg(i) : QString();
    const QJsonValue element = array.at(i);
    if (!element.isObject()) {
      report(error, elementPath, "is not an object");
      return std::nullopt;
    }
    JsonObjectReader reader(element.toObject(), elementPath, error);
    records.append(read(reader));
    if (reader.failed()) return std::nullopt;
  }
  return records;
}

}  // namespace murmurine::core
