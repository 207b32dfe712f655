// Runs the QML tests of the main window in a Wayland session, as the program
// started there sees it.
#include <QtQuickTest/quicktest.h>

#include "quick_test_fixture.h"

using murmurine::core::testing::AppStateRig;
using murmurine::core::testing::QuickTestFixture;
using murmurine::core::testing::QuickTestSetupFor;

class WaylandFixture : public QuickTestFixture {
  Q_OBJECT

 public:
  static constexpr const char* kQmlName = "WaylandFixture";

 protected:
  void prepare(AppStateRig& rig, QQmlEngine* engine) override {
    // Read when the main window first asks what kind of session this is.
    qputenv("XDG_SESSION_TYPE", "wayland");
    QuickTestFixture::prepare(rig, engine);
  }
};

QUICK_TEST_MAIN_WITH_SETUP(wayland_alert, QuickTestSetupFor<WaylandFixture>)
#include "wayland_alert_quick_test.moc"
