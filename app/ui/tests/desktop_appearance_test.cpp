/*
 * Checks how DesktopAppearance decides between light and dark, against a fake settings portal on
 * the session bus or, with no portal, against the application palette. A test sets the portal's
 * value, starts it, creates the object and then waits, since replies and signals arrive through
 * the event loop. The portal object and its bus connection are shared by the tests, so cleanup
 * withdraws both registrations after each one.
 */
#include "ui/theme/desktop_appearance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>

using murmurine::ui::DesktopAppearance;

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

}  // namespace

// The settings part of the desktop portal, served on a second connection to
// the test session's bus, as a real portal would be.
class FakePortalSettings : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

 public:
  uint colorScheme = 0;

  void change(const QString& nameSpace, const QString& key, uint value) {
    // Stored before the signal goes out, so a Read made in response returns the same value. Other
    // keys are only announced.
    if (nameSpace == kAppearance && key == kColorScheme) colorScheme = value;
    emit SettingChanged(nameSpace, key, QDBusVariant(value));
  }

 public slots:
  // Wrapped twice, as the first portal versions answer.
  QDBusVariant Read(const QString& nameSpace, const QString& key) {
    if (nameSpace != kAppearance || key != kColorScheme) return QDBusVariant(QString());
    return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme)));
  }

 signals:
  void SettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);
};

class DesktopAppearanceTest : public QObject {
  Q_OBJECT

 private:
  // A disconnected placeholder, as QDBusConnection has no default constructor; initTestCase
  // replaces it.
  QDBusConnection portalBus_{QString()};
  FakePortalSettings portal_;

  // The value and the object come before the service name: as soon as the name appears, a client
  // may call Read and must find both.
  void startPortal(uint colorScheme) {
    portal_.colorScheme = colorScheme;
    QVERIFY(portalBus_.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal_,
                                      QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    QVERIFY(portalBus_.registerService(kPortalService));
  }

 private slots:
  void initTestCase() {
    if (!QDBusConnection::sessionBus().isConnected()) QSKIP("needs a D-Bus session bus (scripts/with-test-session.sh)");
    // A connection of its own makes the portal a separate peer, so its calls and signals really
    // cross the bus.
    portalBus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal"));
    QVERIFY(portalBus_.isConnected());
  }

  // Runs after failed tests too. The palette test needs the service name gone, and the others must
  // not inherit its palette.
  void cleanup() {
    portalBus_.unregisterService(kPortalService);
    portalBus_.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    QGuiApplication::setPalette(QPalette());
  }

  void readsThePortalsColorScheme() {
    startPortal(1);
    DesktopAppearance desktop;
    QSignalSpy changed(&desktop, &DesktopAppearance::changed);
    QTRY_VERIFY(desktop.prefersDark());
    QCOMPARE(changed.count(), 1);
  }

  // Only appearance's color-scheme counts; "prefer light" (2) and "no
  // preference" (0) are both light.
  void followsThePortalsChanges() {
    startPortal(0);
    DesktopAppearance desktop;
    QSignalSpy changed(&desktop, &DesktopAppearance::changed);
    portal_.change(kAppearance, kColorScheme, 1);
    QTRY_VERIFY(desktop.prefersDark());
    portal_.change(QStringLiteral("org.gnome.desktop.interface"), kColorScheme, 2);
    portal_.change(kAppearance, QStringLiteral("accent-color"), 2);
    portal_.change(kAppearance, kColorScheme, 2);
    QTRY_VERIFY(!desktop.prefersDark());
    // Going from 2 to 0 keeps the light result and must add no signal; going to 1 adds one. D-Bus
    // keeps the order of one sender's messages, so once dark is seen the 0 has been handled as
    // well.
    const int changes = changed.count();
    portal_.change(kAppearance, kColorScheme, 0);
    portal_.change(kAppearance, kColorScheme, 1);
    QTRY_VERIFY(desktop.prefersDark());
    QCOMPARE(changed.count(), changes + 1);
  }

  // Without a portal, the palette decides, and a palette change is reported.
  void fallsBackToThePaletteWithoutAPortal() {
    DesktopAppearance desktop;
    QSignalSpy changed(&desktop, &DesktopAppearance::changed);
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    QGuiApplication::setPalette(dark);
    // The palette counts at once, without waiting, whereas the changed signal below may come later
    // through the event loop.
    QVERIFY(desktop.prefersDark());
    QTRY_VERIFY(changed.count() >= 1);
    QPalette light;
    light.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
    QGuiApplication::setPalette(light);
    QVERIFY(!desktop.prefersDark());
  }
};

QTEST_MAIN(DesktopAppearanceTest)
#include "desktop_appearance_test.moc"
