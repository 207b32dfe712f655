/*
 * Implements strict reading of JSON members on top of Qt's JSON types. A document is parsed and
 * its top-level kind checked first; a record function then pulls members from a reader, which
 * notes the first failure and goes on handing out placeholder values. The caller must therefore
 * test failed() before using the record. Nested readers share the error string but have a failure
 * flag of their own, which the outer reader takes over.
 */
#include "core/models/json_object_reader.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace murmurine::core {
namespace {

// How each kind of member is taken from its JSON value; nothing when the JSON
// type does not fit.
template <typename T>
struct JsonMember;

// The general template has no body, so a member type without a specialization does not compile.
// None of them converts between types: the number 5 is not accepted as a string.
template <>
struct JsonMember<QString> {
  static constexpr const char* problem = "is not a string";
  static std::optional<QString> from(const QJsonValue& value) {
    if (!value.isString()) return std::nullopt;
    return value.toString();
  }
};

template <>
struct JsonMember<qint64> {
  static constexpr const char* problem = "is not a whole number within 64 bits";
  static std::optional<qint64> from(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    // toInteger gives its default for fractions and values beyond 64 bits.
    const qint64 number = value.toInteger(0);
    // A real 0 passes because its double is 0 too; 1.5 also comes back as 0, but its double is
    // not, so it is rejected.
    if (number == 0 && value.toDouble() != 0) return std::nullopt;
    return number;
  }
};

template <>
struct JsonMember<double> {
  static constexpr const char* problem = "is not a number";
  static std::optional<double> from(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    return value.toDouble();
  }
};

template <>
struct JsonMember<bool> {
  static constexpr const char* problem = "is not true or false";
  static std::optional<bool> from(const QJsonValue& value) {
    if (!value.isBool()) return std::nullopt;
    return value.toBool();
  }
};

bool isAbsent(const QJsonValue& value) { return value.isUndefined() || value.isNull(); }

}  // namespace

JsonObjectReader::JsonObjectReader(QJsonObject object, QString path, QString* error)
    : object_(std::move(object)), path_(std::move(path)), error_(error) {}

// Returns an empty value on failure so that the record function can run to its end; that value is
// indistinguishable from real data except through failed(). A null member gets the wrong-type
// message, not "is missing".
template <typename T>
T JsonObjectReader::required(const char* key) {
  const QJsonValue value = object_.value(QLatin1String(key));
  std::optional<T> member = JsonMember<T>::from(value);
  if (!member) {
    fail(key, value.isUndefined() ? "is missing" : JsonMember<T>::problem);
    return T{};
  }
  return *std::move(member);
}

template <typename T>
std::optional<T> JsonObjectReader::optional(const char* key) {
  const QJsonValue value = object_.value(QLatin1String(key));
  if (isAbsent(value)) return std::nullopt;
  std::optional<T> member = JsonMember<T>::from(value);
  // The result is then empty just as for an absent member; only the failure flag tells them apart.
  if (!member) fail(key, JsonMember<T>::problem);
  return member;
}

// The template bodies are visible only in this source file, so other files can link only against
// these instantiations. A further type needs a JsonMember specialization and its lines here.
template QString JsonObjectReader::required<QString>(const char*);
template qint64 JsonObjectReader::required<qint64>(const char*);
template double JsonObjectReader::required<double>(const char*);
template bool JsonObjectReader::required<bool>(const char*);
template std::optional<QString> JsonObjectReader::optional<QString>(const char*);
template std::optional<qint64> JsonObjectReader::optional<qint64>(const char*);
template std::optional<double> JsonObjectReader::optional<double>(const char*);
template std::optional<bool> JsonObjectReader::optional<bool>(const char*);

void JsonObjectReader::reject(const char* key, const char* problem) { fail(key, problem); }

std::optional<QJsonObject> JsonObjectReader::optionalObject(const char* key) {
  const QJsonValue value = object_.value(QLatin1String(key));
  // After a failure the nested object is not read: its reader would start with a clear flag and
  // could overwrite the first message in the shared error string.
  if (isAbsent(value) || failed_) return std::nullopt;
  if (!value.isObject()) {
    fail(key, "is not an object");
    return std::nullopt;
  }
  return value.toObject();
}

std::optional<QJsonArray> JsonObjectReader::requiredArray(const char* key) {
  const QJsonValue value = object_.value(QLatin1String(key));
  // Stops here for the same reason, since the element readers write to that string too.
  if (failed_) return std::nullopt;
  if (!value.isArray()) {
    fail(key, value.isUndefined() ? "is missing" : "is not an array");
    return std::nullopt;
  }
  return value.toArray();
}

// Joins nested names with dots: "enabled" under "actions[1]" becomes "actions[1].enabled".
QString JsonObjectReader::memberPath(const char* key) const {
  return path_.isEmpty() ? QString::fromLatin1(key) : path_ + QLatin1Char('.') + QLatin1String(key);
}

void JsonObjectReader::fail(const char* key, const char* problem) {
  if (failed_) return;
  failed_ = true;
  report(error_, memberPath(key), problem);
}

void JsonObjectReader::report(QString* error, const QString& path, const char* problem) {
  if (error) *error = QStringLiteral("member %1 %2").arg(path, QLatin1String(problem));
}

// On success `error` is left untouched, so its content means something only when nothing is
// returned.
std::optional<QJsonValue> parseJsonDocument(const QByteArray& json, bool wantArray, QString* error) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    if (error) *error = parseError.errorString();
    return std::nullopt;
  }
  if (wantArray ? !document.isArray() : !document.isObject()) {
    if (error)
      *error =
          wantArray ? QStringLiteral("the text is not a JSON array") : QStringLiteral("the text is not a JSON object");
    return std::nullopt;
  }
  return wantArray ? QJsonValue(document.array()) : QJsonValue(document.object());
}

}  // namespace murmurine::core
