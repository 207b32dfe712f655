#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

namespace murmurine::ui {

// The colour styles and shapes of the shared controls, as QML enumerations
// (AppButtonStyle.Primary, AppButtonShape.Pill, AppMenuButtonStyle.Colored).

class AppButtonStyle : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("An enumeration")

 public:
  // Colored takes its colour from the control's `color`.
  enum Value { Colored, Default, Primary, Secondary, Destructive, Borderless };
  Q_ENUM(Value)
};

class AppButtonShape : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("An enumeration")

 public:
  enum Value { Rounded, Pill };
  Q_ENUM(Value)
};

// The button styles less Borderless, numbered like AppButtonStyle.
class AppMenuButtonStyle : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("An enumeration")

 public:
  enum Value { Colored, Default, Primary, Secondary, Destructive };
  Q_ENUM(Value)
};

}  // namespace murmurine::ui
