#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <functional>
#include <memory>

#include "app_state_rig.h"
#include "core/update/update_manager.h"

namespace murmurine::core::testing {

// What a Qt Quick test of the application stands on: a fresh AppState for
// each test file, and the screenshots' folder. A test's own fixture derives
// from it and adds what its QML asks of C++.
class QuickTestFixture : public QObject {
  Q_OBJECT

 public:
  // Ends the state of the test file before, then starts the next one's.
  void restart(QQmlEngine* engine);
  void stop();

  // An update manager whose feed is the local server (which knows no feed);
  // not started. It lives until the state ends.
  Q_INVOKABLE murmurine::core::UpdateManager* makeUpdateManager();

  // The Fn-role key (Right Ctrl in the rig) going down or up in `window`, as
  // the application's own key event.
  Q_INVOKABLE void sendFnRoleKey(QQuickWindow* window, bool press);

  Q_INVOKABLE QString screenshotPath(const QString& name) const;
  // How many pixels of the saved image at `path` are `color`.
  Q_INVOKABLE int pixelCount(const QString& path, const QColor& color) const;

  // The visible items inside `container` (its descendants, down to the
  // first clipping item) that reach outside it, each as "name x,y wxh";
  // empty when everything stays within. Card shadows ("cardShadow") reach
  // past their cards on purpose and are left out.
  Q_INVOKABLE QStringList itemsOutside(QQuickItem* container) const;
  // A screen reader's Press on `control`, as the accessibility bridge runs
  // it; the name it is known by, empty when it offers no Press action.
  Q_INVOKABLE QString press(QObject* control) const;
  // Whether two items' rectangles on the scene share any area.
  Q_INVOKABLE bool overlap(QQuickItem* first, QQuickItem* second) const;
  // The contrast ratio of two colours, 1 to 21 (the one of the accessibility
  // guidelines: 4.5 at least for text).
  Q_INVOKABLE double contrastRatio(const QColor& first, const QColor& second) const;

 protected:
  AppStateRig& rig() { return *rig_; }
  const AppStateRig& rig() const { return *rig_; }

  // Before the state is built; by default a signed-in session is stored.
  virtual void prepare(AppStateRig& rig, QQmlEngine* engine);
  // After the state is built, and before it ends.
  virtual void started() {}
  virtual void stopping() {}

 private:
  std::unique_ptr<AppStateRig> rig_;
  std::unique_ptr<UpdateManager> updateManager_;
};

// The setup object of QUICK_TEST_MAIN_WITH_SETUP: each test file gets a fresh
// state from the fixture, which QML reaches as a singleton of
// "MurmurineTesting" when it is given a name.
class QuickTestSetup : public QObject {
  Q_OBJECT

 public:
  QuickTestSetup(std::unique_ptr<QuickTestFixture> fixture, std::function<void(QuickTestFixture*)> registerInQml);

 public slots:
  void qmlEngineAvailable(QQmlEngine* engine);
  void cleanupTestCase();

 private:
  std::unique_ptr<QuickTestFixture> fixture_;
  std::function<void(QuickTestFixture*)> registerInQml_;
};

// The setup of a fixture type. A fixture with a `kQmlName` is registered under
// that name, with its own type's methods; one without stays out of QML.
template <class Fixture>
class QuickTestSetupFor : public QuickTestSetup {
 public:
  QuickTestSetupFor() : QuickTestSetup(std::make_unique<Fixture>(), registration()) {}

 private:
  static std::function<void(QuickTestFixture*)> registration() {
    if constexpr (requires { Fixture::kQmlName; }) {
      return [](QuickTestFixture* fixture) {
        qmlRegisterSingletonInstance("MurmurineTesting", 1, 0, Fixture::kQmlName, static_cast<Fixture*>(fixture));
      };
    } else {
      return {};
    }
  }
};

}  // namespace murmurine::core::testing
