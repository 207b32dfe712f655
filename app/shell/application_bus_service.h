#pragma once

#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace murmurine::shell {

class SingleInstance;

// The running program's well-known name on the session bus with its
// org.freedesktop.Application object: desktop launchers (gio, and xdg-open in
// a desktop session) hand a murmurine:// link to it over the bus, so the
// browser's sign-in answer never appears on a command line. What comes in
// takes the same way as a later launch's message on the single-instance
// socket, and only from a caller of the same user. Held from construction
// until the program is about to quit. Main thread only.
class ApplicationBusService : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

 public:
  // The name the desktop entry's file is named after.
  static constexpr QLatin1StringView kBusName{"com.murmurine.Murmurine"};
  static constexpr QLatin1StringView kObjectPath{"/com/murmurine/Murmurine"};

  explicit ApplicationBusService(SingleInstance& instance, QObject* parent = nullptr);
  ~ApplicationBusService() override;

 public slots:
  void Activate(const QVariantMap& platformData);
  void Open(const QStringList& uris, const QVariantMap& platformData);
  // The desktop entry declares no actions: every action is unknown.
  void ActivateAction(const QString& name, const QVariantList& parameter, const QVariantMap& platformData);

 private:
  bool fromSameUser() const;
  void release();

  SingleInstance& instance_;
  bool registered_ = false;
};

}  // namespace murmurine::shell
