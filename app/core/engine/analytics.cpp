/*
 * Filters an event's properties and packs them into JSON bytes, then hands name and JSON to the
 * bridge, whose analytics calls need no engine handle.
 */
#include "core/engine/analytics.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaType>
#include <algorithm>

#include "core/engine/engine_bridge.h"

namespace murmurine::core {
namespace {

bool isPropertyValue(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return true;
    // Floating-point numbers, lists, dates and invalid variants end here and are refused.
    default:
      return false;
  }
}

// A value of another type cannot be serialised: the event then goes with "{}".
QByteArray propertiesJson(const QVariantMap& properties) {
  // One refused value discards the whole map: mode "dictation" with ratio 0.5 goes out as "{}",
  // not as an object holding just the mode.
  if (properties.isEmpty() || !std::all_of(properties.cbegin(), properties.cend(), isPropertyValue)) return "{}";
  return QJsonDocument(QJsonObject::fromVariantMap(properties)).toJson(QJsonDocument::Compact);
}

}  // namespace

void trackEvent(EngineBridge& bridge, const QString& name, const QVariantMap& properties) {
  bridge.analyticsCapture(name, propertiesJson(properties));
}

void identify(EngineBridge& bridge, const QString& email) { bridge.analyticsIdentify(email); }

}  // namespace murmurine::core
