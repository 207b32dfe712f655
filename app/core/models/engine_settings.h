#pragma once

#include <QtQml/qqmlregistration.h>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

namespace murmurine::core {

// The application's copy of the settings the engine stores. A record made
// without arguments holds the values in force when the engine gave none.
struct EngineSettings {
  Q_GADGET
  QML_VALUE_TYPE(engineSettings)
  Q_PROPERTY(bool launchAtLogin MEMBER launchAtLogin)
  Q_PROPERTY(QString activationMode MEMBER activationMode)
  Q_PROPERTY(QString appearanceMode MEMBER appearanceMode)
  Q_PROPERTY(QString soundEffectStyle MEMBER soundEffectStyle)
  Q_PROPERTY(QString inputDeviceId MEMBER inputDeviceId)
  Q_PROPERTY(QString inputLanguage MEMBER inputLanguage)
  Q_PROPERTY(bool screenCaptureEnabled MEMBER screenCaptureEnabled)
  Q_PROPERTY(QString shortcutPushToTalk MEMBER shortcutPushToTalk)
  Q_PROPERTY(QString shortcutToggle MEMBER shortcutToggle)
  Q_PROPERTY(QString shortcutAssistant MEMBER shortcutAssistant)

 public:
  bool launchAtLogin = false;
  QString activationMode = QStringLiteral("toggle");
  QString appearanceMode = QStringLiteral("auto");
  QString soundEffectStyle = QStringLiteral("mellow");
  // Empty: the default input device.
  QString inputDeviceId{};
  // Empty: no language is requested.
  QString inputLanguage{};
  bool screenCaptureEnabled = true;
  QString shortcutPushToTalk = QStringLiteral("Hold Fn");
  QString shortcutToggle = QStringLiteral("fn fn");
  QString shortcutAssistant = QStringLiteral("\u2325Space");

  bool operator==(const EngineSettings&) const = default;
};

// Decodes the engine's settings JSON: all ten keys ("launch_at_login", ...)
// are required with their exact JSON type; other keys are ignored. Nothing on
// any failure.
std::optional<EngineSettings> decodeEngineSettings(const QByteArray& json);

}  // namespace murmurine::core
