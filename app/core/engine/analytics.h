#pragma once

#include <QString>
#include <QVariantMap>

namespace murmurine::core {

class EngineBridge;

// Sends one analytics event through the engine. Property values are texts,
// Booleans or integers; they travel as one compact JSON object, "{}" when the
// map is empty or holds a value of another type.
void trackEvent(EngineBridge& bridge, const QString& name, const QVariantMap& properties = {});

// Ties later analytics events to the e-mail address.
void identify(EngineBridge& bridge, const QString& email);

}  // namespace murmurine::core
