// The permission probe on the test display, and the way to the desktop's
// settings for each permission.
#include "pages/settings/permissions.h"

#include <QSignalSpy>
#include <QTest>

#include "platform/permission_probe.h"
#include "platform/system_settings.h"

using namespace murmurine;

// The first test needs a session where the real probe finds all three permissions. The second
// replaces the program lookup and the launch with lambdas, so it depends on no installed desktop
// and starts nothing.
class PermissionsTest : public QObject {
  Q_OBJECT

 private slots:
  // Xvfb has XTEST and XInput 2, its root window can be read, and the test
  // session's default source is the virtual microphone.
  void theTestSessionHasAllThree() {
    // Asked directly first, so a session that lacks a permission fails here and not in the checks
    // of the class below.
    const platform::PermissionStatus status = platform::probePermissions();
    QVERIFY(status.accessibility);
    QVERIFY(status.screenRecording);
    QVERIFY(status.microphone);
    // The constructor probes at once, so the getters can be read without running the event loop.
    pages::Permissions permissions;
    QVERIFY(permissions.accessibilityGranted());
    QVERIFY(permissions.screenRecordingGranted());
    QVERIFY(permissions.microphoneGranted());
  }

  void settingsProgramForEachPermission_data() {
    QTest::addColumn<QString>("anchor");
    // The program names the lookup will find; launched is the full command line expected, empty
    // when nothing should start.
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("launched");
    // Both programs could serve here; the control center is expected to win over the mixer.
    QTest::newRow("microphone, GNOME") << "Privacy_Microphone" << QStringList{"gnome-control-center", "pavucontrol"}
                                       << "/usr/bin/gnome-control-center sound";
    QTest::newRow("microphone, mixer only")
        << "Privacy_Microphone" << QStringList{"pavucontrol"} << "/usr/bin/pavucontrol --tab=4";
    QTest::newRow("accessibility, GNOME")
        << "Privacy_Accessibility" << QStringList{"gnome-control-center"} << "/usr/bin/gnome-control-center privacy";
    // Without arguments the joined command line is the bare path.
    QTest::newRow("screen, Plasma") << "Privacy_ScreenCapture" << QStringList{"systemsettings"}
                                    << "/usr/bin/systemsettings";
    // A program is installed here, but the mixer does not serve the screen permission.
    QTest::newRow("none installed") << "Privacy_ScreenCapture" << QStringList{"pavucontrol"} << "";
  }
  void settingsProgramForEachPermission() {
    QFETCH(QString, anchor);
    QFETCH(QStringList, installed);
    QFETCH(QString, launched);
    QStringList launches;
    // Stands in for the search of installed programs: a path when found, an empty string when not.
    const auto find = [&](const QString& name) {
      return installed.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
    };
    // Offered only where it opens something.
    QCOMPARE(platform::hasSystemSettings(anchor, find), !launched.isEmpty());
    const bool opened =
        platform::openSystemSettings(anchor, find, [&](const QString& program, const QStringList& arguments) {
          launches.append((QStringList{program} + arguments).join(u' '));
          return true;
        });
    QCOMPARE(opened, !launched.isEmpty());
    // Comparing the whole list also catches a second launch, which the returned bool would not
    // show.
    QCOMPARE(launches, launched.isEmpty() ? QStringList{} : QStringList{launched});
  }
};

// Permissions connects to qGuiApp, so this test needs a GUI application object.
QTEST_MAIN(PermissionsTest)
#include "permissions_test.moc"
