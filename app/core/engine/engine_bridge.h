#pragma once

#include <QtQml/qqmlregistration.h>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "core/engine/voice_engine_event.h"
#include "murmurine/voice.h"

namespace murmurine::core {

// The application's one gateway to the engine: owns the engine handle, turns
// the engine's event records into VoiceEngineEvent values delivered to one
// handler on the bridge's thread (the main thread), and offers one operation
// per engine function the application uses. Without a handle (the engine
// could not be created) every operation does nothing, except the two
// analytics ones, which need none.
//
// Threads: the bridge lives on the main thread; every operation may be called
// from any thread, one engine call at a time (the engine mutex), which is how
// a capture stop runs off the main thread. The engine's callback takes only
// its sink's lock, never the engine mutex.
class EngineBridge : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the application state owns the engine bridge")

 public:
  using EventHandler = std::function<void(const VoiceEngineEvent&)>;

  // Creates the engine on the calling thread (it reads its settings and loads
  // its voice-activity model there) and registers the event callback.
  explicit EngineBridge(QObject* parent = nullptr);
  // Destroys the engine. Events still on their way are dropped.
  ~EngineBridge() override;

  bool hasEngine() const { return engine_ != nullptr; }

  // Receives every event, in the engine's order, each in its own event-loop
  // turn. Events that arrive while no handler is set are dropped.
  void setEventHandler(EventHandler handler);

  // The server API's base address that every server request passes.
  QString apiBaseUrl() const { return apiBaseUrl_; }

  // Engine settings, saved by the engine.
  Q_INVOKABLE void configSetSoundEffectStyle(const QString& style);
  Q_INVOKABLE void configSetInputDevice(const QString& deviceId);
  // which: "push_to_talk", "toggle" or "assistant".
  Q_INVOKABLE void configSetShortcut(const QString& which, const QString& text);
  Q_INVOKABLE void configSetLaunchAtLogin(bool enabled);
  // The engine settings as JSON; nothing without an engine.
  std::optional<QString> configGet();

  // Session values, kept by the engine until it ends. A new device key starts
  // a new session: the server's answers to the old one that are still on
  // their way to the handler are dropped.
  void setApiBaseURL(const QString& url);
  void setCloudDeviceKey(const std::optional<QString>& key);
  void authSetDeviceKey(const std::optional<QString>& key);
  void authSetClaimsJWT(const QString& claimsJwt);
  // "dictation" or "assistant".
  void setRequestMode(const QString& mode);
  void setSessionLanguage(const std::optional<QString>& language);

  // Server requests: each returns at once; its outcome arrives as an event.
  void authGoogleExchange(const QString& code, const QString& deviceId);
  void authRefreshClaims();
  void authLogout();
  Q_INVOKABLE void fetchStats(const QString& period);
  Q_INVOKABLE void fetchDailyStats(const QString& period);
  Q_INVOKABLE void submitFeedback(const QString& requestId, const QString& issue);
  Q_INVOKABLE void fetchPreferences();
  Q_INVOKABLE void deletePreference(const QString& id);
  Q_INVOKABLE void togglePreference(const QString& id, bool enabled);
  Q_INVOKABLE void fetchActions();
  Q_INVOKABLE void toggleAction(const QString& id, bool enabled);
  Q_INVOKABLE void dictionaryFetch();
  Q_INVOKABLE void dictionaryAdd(const QString& match, const QString& replacement);
  Q_INVOKABLE void dictionaryDelete(const QString& id);
  Q_INVOKABLE void vocabFetch();
  Q_INVOKABLE void vocabAdd(const QString& word);
  Q_INVOKABLE void vocabDelete(const QString& id);

  // Analytics: called through even without an engine (the engine's analytics
  // client ignores them until an engine was created once).
  void analyticsCapture(const QString& name, const QByteArray& propertiesJson);
  void analyticsIdentify(const QString& email);

  // Capture. An empty `jpeg` means no screenshot. The identity of the capture
  // that started, which its events carry; nothing when the capture did not
  // start, or without an engine.
  std::optional<std::uint32_t> startCapture(const QByteArray& jpeg, const std::optional<QString>& clipboard,
                                            const std::optional<QString>& selectedText);
  void stopCapture();
  void cancelCapture();

 protected:
  void customEvent(QEvent* event) override;

 private:
  struct EventSink;

  static void engineEventCallback(const VoiceEvent* record, void* context);
  // Runs `call(engine)` under the engine mutex; nothing without an engine.
  template <class Call>
  void withEngine(Call&& call);

  // Read on any thread; every call that passes it holds engineMutex_.
  VoiceEngine* const engine_;
  std::mutex engineMutex_;
  // Where the callback posts to; outlives the bridge, never freed. Null without an engine.
  EventSink* sink_ = nullptr;
  EventHandler handler_;  // main thread only
  const QString apiBaseUrl_;
  // Counts the device key changes; changed on the main thread, read by the
  // engine's threads when they post an event.
  std::atomic<std::uint64_t> sessionEpoch_ = 0;
};

}  // namespace murmurine::core
