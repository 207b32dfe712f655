#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringView>
#include <optional>

namespace murmurine::core {

namespace DictationStateType {
Q_NAMESPACE
QML_NAMED_ELEMENT(DictationState)

// Whether a recording runs; processing is not a state of its own.
enum class DictationState { Idle, Listening };
Q_ENUM_NS(DictationState)
}  // namespace DictationStateType

using DictationStateType::DictationState;

// "idle" or "listening".
QString rawValue(DictationState state);
// Case-sensitive; nothing for any other text.
std::optional<DictationState> dictationStateFromRawValue(QStringView raw);

}  // namespace murmurine::core
