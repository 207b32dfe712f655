#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <optional>

#include "platform/x11_keyboard_layout.h"

class QKeyEvent;

namespace murmurine::core {
class AppState;
}

namespace murmurine::pages {

// One key event of a recording, in the stored shortcuts' key codes and flags.
// The key that plays the Fn key's role arrives as key code 63 with the
// function flag while it is down.
struct RecordedKey {
  enum class Kind { Press, Release };

  Kind kind = Kind::Press;
  quint16 keyCode = 0;
  // The whole modifier-flag word once the event has happened.
  quint64 flags = 0;
  // Of a press: the character the key's place types in the active keyboard
  // layout with no modifier held.
  QString characters{};
};

// Records a new push-to-talk or toggle shortcut from the keyboard inside the
// application. While it records, the global hot keys are stopped and every
// key event of the application goes to the recorder alone; the recording
// ends on Escape, on an accepted release, on cancel(), at sign-out and when
// the recorder goes away, and the global hot keys run again. Main thread.
class ShortcutRecorder : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(murmurine::core::AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
  // "toggle", "pushToTalk", or empty while nothing is recorded.
  Q_PROPERTY(QString target READ target NOTIFY targetChanged)
  // What is held right now during a recording.
  Q_PROPERTY(QString liveShortcut READ liveShortcut NOTIFY liveShortcutChanged)
  Q_PROPERTY(QString shortcutError READ shortcutError NOTIFY shortcutErrorChanged)

 public:
  static constexpr int kErrorDisplayMs = 2500;

  explicit ShortcutRecorder(QObject* parent = nullptr);
  ~ShortcutRecorder() override;

  core::AppState* appState() const { return state_; }
  void setAppState(core::AppState* state);
  const QString& target() const { return target_; }
  const QString& liveShortcut() const { return liveShortcut_; }
  const QString& shortcutError() const { return shortcutError_; }

  // A click on a pill: stops the recording of that target, else records it.
  Q_INVOKABLE void toggleRecording(const QString& target);
  Q_INVOKABLE void cancel() { setTarget({}); }
  // Both shortcuts back on the Fn key, ending a recording.
  Q_INVOKABLE void restoreDefaults();

  // One key event while recording; the event filter's translation ends here.
  void handle(const RecordedKey& key);

 signals:
  void appStateChanged();
  void targetChanged();
  void liveShortcutChanged();
  void shortcutErrorChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setTarget(const QString& target);
  void startRecording();
  void endRecording();
  void commit(quint16 releasedKeyCode);
  void setLiveShortcut(const QString& text);
  void setShortcutError(const QString& text);
  std::optional<RecordedKey> translate(const QKeyEvent& event);

  QPointer<core::AppState> state_;
  QString target_;
  QString liveShortcut_;
  QString shortcutError_;
  std::optional<quint16> pendingKeyCode_;
  quint64 pendingFlags_ = 0;
  QString pendingCharacters_;
  // Whether the recording stopped the global hot keys (and so restarts them).
  bool stoppedHotkeys_ = false;
  bool filtering_ = false;
  QTimer errorClear_;
  platform::X11KeyboardLayout keyboardLayout_;
};

}  // namespace murmurine::pages
