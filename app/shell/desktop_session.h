#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QProcessEnvironment>

namespace murmurine::shell {

// The kind of desktop session the program runs in. A Wayland session gives an
// X11 program neither the keys pressed in other applications nor a way to
// type into them, so no shortcut starts a dictation and no text is pasted
// there: the main window says so, once per run, until the user dismisses it.
// Main thread only.
class DesktopSession : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

  Q_PROPERTY(bool waylandNoticeDue READ waylandNoticeDue NOTIFY waylandNoticeDueChanged)

 public:
  explicit DesktopSession(QObject* parent = nullptr)
      : DesktopSession(QProcessEnvironment::systemEnvironment(), parent) {}
  explicit DesktopSession(const QProcessEnvironment& environment, QObject* parent = nullptr);

  // XDG_SESSION_TYPE is "wayland", or a Wayland display is named.
  static bool isWaylandSession(const QProcessEnvironment& environment);

  bool waylandNoticeDue() const { return waylandNoticeDue_; }
  Q_INVOKABLE void dismissWaylandNotice();

 signals:
  void waylandNoticeDueChanged();

 private:
  bool waylandNoticeDue_;
};

}  // namespace murmurine::shell
