/*
 * Answers prefersDark() from two sources: the portal's value kept in portalPrefersDark_, and the
 * application palette while that optional is empty. The constructor subscribes to the portal's
 * signal and sends one asynchronous read; the reply and later signals both end in
 * takeColorScheme(), which stores the value and emits changed(). Nothing empties the optional
 * again, so after the first usable portal value palette changes are ignored.
 */
#include "ui/theme/desktop_appearance.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QPalette>

namespace murmurine::ui {
namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kColorSchemeKey = QStringLiteral("color-scheme");
constexpr uint kPreferDark = 1;

// Read() of the first portal versions wraps the value in a second variant.
QVariant unwrap(QVariant value) {
  while (value.canConvert<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
  return value;
}

}  // namespace

DesktopAppearance::DesktopAppearance(QObject* parent) : SystemAppearance(parent) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Subscribed before the read is sent, so a change made while the read is under way is not
  // missed.
  bus.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
              SLOT(onSettingChanged(QString, QString, QDBusVariant)));
  readColorScheme();
  if (qApp) qApp->installEventFilter(this);
}

bool DesktopAppearance::prefersDark() const {
  if (portalPrefersDark_) return *portalPrefersDark_;
  // Lightness runs from 0 to 255: a window colour of #202020 gives 32 and counts as dark, #F0F0F0
  // gives 240 and counts as light.
  return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

bool DesktopAppearance::eventFilter(QObject* watched, QEvent* event) {
  // A filter on the application object sees the events of other objects too, hence the comparison
  // with qApp. Returning false lets the event go on to its receiver.
  if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && !portalPrefersDark_) emit changed();
  return false;
}

void DesktopAppearance::readColorScheme() {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("Read"));
  call << kAppearanceNamespace << kColorSchemeKey;
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
    // Deleted later, not at once, because the watcher is still emitting the signal that runs this
    // lambda.
    finished->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *finished;
    // On an error, such as no portal on the bus, the optional stays empty and the palette keeps
    // deciding.
    if (!reply.isError()) takeColorScheme(reply.value().variant());
  });
}

void DesktopAppearance::onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value) {
  if (nameSpace == kAppearanceNamespace && key == kColorSchemeKey) takeColorScheme(value.variant());
}

void DesktopAppearance::takeColorScheme(const QVariant& value) {
  bool isNumber = false;
  const uint scheme = unwrap(value).toUInt(&isNumber);
  if (!isNumber) return;
  // Other numbers, such as 0 or 2, store false, which also ends the use of the palette.
  const bool dark = scheme == kPreferDark;
  // An empty optional equals neither true nor false, so the first value is stored and announced
  // even when it is false.
  if (portalPrefersDark_ == dark) return;
  portalPrefersDark_ = dark;
  emit changed();
}

}  // namespace murmurine::ui
