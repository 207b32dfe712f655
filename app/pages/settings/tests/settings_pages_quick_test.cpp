// Runs the QML tests of the settings and account pages on a signed-in state
// over the real engine, with the local server behind it; they keep
// screenshots of both pages with the test output.
#include <QtQuickTest/quicktest.h>

#include "quick_test_fixture.h"

using murmurine::core::testing::QuickTestFixture;
using murmurine::core::testing::QuickTestSetupFor;

class SettingsFixture : public QuickTestFixture {
  Q_OBJECT

 public:
  static constexpr const char* kQmlName = "SettingsFixture";

  Q_INVOKABLE bool loginItemRegistered() const { return rig().loginItem.isRegistered(); }
};

QUICK_TEST_MAIN_WITH_SETUP(settings_pages, QuickTestSetupFor<SettingsFixture>)
#include "settings_pages_quick_test.moc"
