#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <functional>

#include "platform/permission_probe.h"

namespace murmurine::pages {

// The three permissions as the pages show them: probed when made and again
// each time the application becomes active; never a prompt. Main thread.
class Permissions : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(bool accessibilityGranted READ accessibilityGranted NOTIFY changed)
  Q_PROPERTY(bool microphoneGranted READ microphoneGranted NOTIFY changed)
  Q_PROPERTY(bool screenRecordingGranted READ screenRecordingGranted NOTIFY changed)

 public:
  // How every Permissions checks the desktop and opens its settings.
  struct Platform {
    std::function<platform::PermissionStatus()> probe;
    std::function<void(const QString& anchor)> openSettings;
    std::function<bool(const QString& anchor)> hasSettings;
  };
  // The desktop's own: the probe and its settings programs.
  static Platform desktopPlatform();
  // Used from the next check or opening on, by every instance; tests give
  // their own and put desktopPlatform() back.
  static void usePlatform(Platform replacement);

  explicit Permissions(QObject* parent = nullptr);

  bool accessibilityGranted() const { return status_.accessibility; }
  bool microphoneGranted() const { return status_.microphone; }
  bool screenRecordingGranted() const { return status_.screenRecording; }

  Q_INVOKABLE void refresh();
  // The desktop's settings for "Privacy_Microphone", "Privacy_Accessibility"
  // or "Privacy_ScreenCapture"; nothing visible when none is installed.
  Q_INVOKABLE void openSettings(const QString& anchor);
  // Whether the desktop has a settings program for that permission.
  Q_INVOKABLE bool canOpenSettings(const QString& anchor) const;

 signals:
  void changed();

 private:
  platform::PermissionStatus status_;
};

}  // namespace murmurine::pages
