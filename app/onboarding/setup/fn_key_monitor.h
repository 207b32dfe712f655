#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <memory>

#include "core/state/app_state.h"
#include "platform/escape_key_source.h"

namespace murmurine::onboarding {

// Whether the key that plays the Fn role is held, while this object lives:
// seen among the session's keys, as the shortcuts see it. Where the desktop
// refuses to watch them, this application's own key events serve instead,
// so that the key can still be shown to work. Events pass on unchanged.
// Main thread only.
class FnKeyMonitor : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(murmurine::core::AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
  Q_PROPERTY(bool held READ held NOTIFY heldChanged)

 public:
  explicit FnKeyMonitor(QObject* parent = nullptr);
  ~FnKeyMonitor() override;

  core::AppState* appState() const { return state_; }
  void setAppState(core::AppState* state);
  bool held() const { return held_; }

 signals:
  void appStateChanged();
  void heldChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void stopWatching();
  void setHeld(bool held);

  QPointer<core::AppState> state_;
  std::unique_ptr<platform::KeyWatch> watch_;
  // The Fn-role key's keysym while the application's own events serve; 0 otherwise.
  quint32 ownEventsKeysym_ = 0;
  bool held_ = false;
};

}  // namespace murmurine::onboarding
