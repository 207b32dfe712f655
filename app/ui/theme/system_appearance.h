#pragma once

#include <QObject>

namespace murmurine::ui {

// Where the theme learns whether the desktop prefers dark: the real desktop
// (DesktopAppearance) or a fake in tests.
class SystemAppearance : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual bool prefersDark() const = 0;

 signals:
  // The desktop's preference may have changed; read prefersDark() again.
  void changed();
};

}  // namespace murmurine::ui
