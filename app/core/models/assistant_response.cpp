#include "core/models/assistant_response.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace murmurine::core {
namespace {

// Reads members of one JSON object; the first failure is kept and makes every
// later read a no-op.
class ObjectReader {
 public:
  ObjectReader(const QJsonObject& object, QString path, QString* error)
      : object_(object), path_(std::move(path)), error_(error) {}

  bool failed() const { return failed_; }

  QString requiredString(const char* key) {
    const QJsonValue value = object_.value(QLatin1String(key));
    if (!value.isString()) fail(key, value.isUndefined() ? "is missing" : "is not a string");
    return value.toString();
  }

  std::optional<QString> optionalString(const char* key) {
    const QJsonValue value = object_.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull()) return std::nullopt;
    if (!value.isString()) {
      fail(key, "is not a string");
      return std::nullopt;
    }
    return value.toString();
  }

  // An optional nested object, or nothing when absent or null.
  std::optional<ObjectReader> optionalObject(const char* key) {
    const QJsonValue value = object_.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull() || failed_) return std::nullopt;
    if (!value.isObject()) {
      fail(key, "is not an object");
      return std::nullopt;
    }
    return ObjectReader(value.toObject(), memberPath(key), error_);
  }

 private:
  QString memberPath(const char* key) const {
    return path_.isEmpty() ? QLatin1String(key) : path_ + QLatin1Char('.') + QLatin1String(key);
  }
  void fail(const char* key, const char* problem) {
    if (failed_) return;
    failed_ = true;
    if (error_) *error_ = QStringLiteral("member %1 %2").arg(memberPath(key), QLatin1String(problem));
  }

  QJsonObject object_;
  QString path_;
  QString* error_;
  bool failed_ = false;
};

}  // namespace

std::optional<AssistantResponse> decodeAssistantResponse(const QByteArray& json, QString* error) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
    if (error) {
      *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                            : QStringLiteral("the answer is not a JSON object");
    }
    return std::nullopt;
  }

  ObjectReader reader(document.object(), QString(), error);
  AssistantResponse response;
  response.intent = reader.requiredString("intent");
  response.request_id = reader.optionalString("request_id");
  if (auto display = reader.optionalObject("display")) {
    AssistantDisplayContent content;
    content.content = display->requiredString("content");
    content.format = display->optionalString("format");
    if (display->failed()) return std::nullopt;
    response.display = content;
  }
  response.inject_text = reader.optionalString("inject_text");
  if (auto preference = reader.optionalObject("preference")) {
    AssistantPreferencePayload payload;
    payload.key = preference->requiredString("key");
    payload.value = preference->requiredString("value");
    if (preference->failed()) return std::nullopt;
    response.preference = payload;
  }
  if (reader.failed()) return std::nullopt;
  return response;
}

}  // namespace murmurine::core
