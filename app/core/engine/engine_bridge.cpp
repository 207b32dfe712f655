/*
 * Passes operations into the engine's C functions and brings the engine's callbacks back to the
 * bridge's thread. Engine operations turn their texts into C strings and run inside withEngine,
 * under engineMutex_. In the other direction the callback decodes a record on the raising thread,
 * stamps it with the session epoch and posts it through the sink; customEvent then drops outdated
 * answers and calls the handler. The sink has a lock of its own because a start raises an event
 * while engineMutex_ is held.
 */
#include "core/engine/engine_bridge.h"

#include <QCoreApplication>
#include <QEvent>
#include <atomic>
#include <cstdint>
#include <forward_list>
#include <utility>

#include "core/engine/app_settings.h"
#include "core/engine/engine_calls.h"

namespace murmurine::core {

// Where the engine's callback posts to. The engine may call back after
// voice_engine_destroy, so sinks are never freed: each stays reachable in one
// process-wide list, and its bridge pointer is cleared when the bridge goes.
struct EngineBridge::EventSink {
  explicit EventSink(EngineBridge* owner) : bridge(owner) {}

  static EventSink* create(EngineBridge* bridge) {
    // Mutex and list are created once and not deleted, so no static destructor at exit can take
    // them from a late callback.
    static auto* const mutex = new std::mutex;
    static auto* const sinks = new std::forward_list<EventSink>;
    std::lock_guard lock(*mutex);
    // A forward_list node keeps its address when further sinks are added, so the pointer
    // registered with the engine stays valid.
    return &sinks->emplace_front(bridge);
  }

  // Held while an event is posted and while the destructor clears the pointer, so a post cannot
  // hit a bridge that is going away.
  std::mutex mutex;
  EngineBridge* bridge;  // guarded by mutex
  // The capture named by the newest listening event. A start raises its
  // listening event inside the call, so right after a start this is the
  // identity of the capture it started.
  std::atomic<std::uint32_t> newestListening{0};
};

namespace {

// Whether the event is the server's answer to a request of the signed-in
// session; the sign-in exchange's success starts one and belongs to none.
bool answersASession(VoiceEngineEvent::Kind kind) {
  using Kind = VoiceEngineEvent::Kind;
  // The listed kinds are delivered whatever session they were raised in. A kind missing from the
  // list falls to the default and is dropped once the device key has changed since it was raised.
  switch (kind) {
    case Kind::StateChanged:
    case Kind::PartialTranscription:
    case Kind::FinalTranscription:
    case Kind::AudioLevel:
    case Kind::AudioSpectrum:
    case Kind::Error:
    case Kind::AssistantResponse:
    case Kind::AuthSuccess:
      return false;
    default:
      return true;
  }
}

// One decoded event on its way to the bridge's thread, with the session it
// was raised in.
class EngineEventDelivery : public QEvent {
 public:
  EngineEventDelivery(VoiceEngineEvent event, std::uint64_t sessionEpoch)
      : QEvent(type()), event_(std::move(event)), sessionEpoch_(sessionEpoch) {}

  static QEvent::Type type() {
    // registerEventType hands out a new number at each call, so the number is kept. The static is
    // initialised once even when several engine threads arrive here together.
    static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
    return registered;
  }
  const VoiceEngineEvent& event() const { return event_; }
  std::uint64_t sessionEpoch() const { return sessionEpoch_; }

 private:
  VoiceEngineEvent event_;
  std::uint64_t sessionEpoch_;
};

}  // namespace

// The lock is held for the whole engine call, so a slow call keeps the others waiting. std::mutex
// is not recursive: `call` must not enter another operation that uses withEngine.
template <class Call>
void EngineBridge::withEngine(Call&& call) {
  std::lock_guard lock(engineMutex_);
  if (engine_ != nullptr) call(engine_);
}

EngineBridge::EngineBridge(QObject* parent)
    : QObject(parent), engine_(voice_engine_create()), apiBaseUrl_(apiBaseUrlSetting()) {
  // No sink is made without an engine; sink_ stays null, which the destructor tests.
  if (engine_ == nullptr) return;
  sink_ = EventSink::create(this);
  // The sink exists before the callback is registered, because events may come from that moment
  // on.
  withEngine([this](VoiceEngine* engine) { voice_engine_set_event_callback(engine, engineEventCallback, sink_); });
}

EngineBridge::~EngineBridge() {
  // No post after this; events already posted are dropped with the QObject.
  if (sink_ != nullptr) {
    // Waits for a callback that is just posting; a later one finds the null pointer and returns.
    std::lock_guard lock(sink_->mutex);
    sink_->bridge = nullptr;
  }
  // The sink's lock is free again by now, so a callback raised while the engine shuts down can
  // take it and return.
  withEngine(voice_engine_destroy);
}

// Replaces the previous handler without a lock, so it belongs on the thread that runs customEvent.
// An empty function makes later events disappear.
void EngineBridge::setEventHandler(EventHandler handler) { handler_ = std::move(handler); }

// On the engine thread that raised the event, under the engine's callback lock.
void EngineBridge::engineEventCallback(const VoiceEvent* record, void* context) {
  if (record == nullptr || context == nullptr) return;
  const VoiceEvent copy = *record;
  std::optional<VoiceEngineEvent> event = decodeVoiceEvent(copy);
  // A record that the decoder gives no event for ends here and is not posted.
  if (!event) return;
  auto* sink = static_cast<EventSink*>(context);
  // Stored without the sink's lock and before posting, since startCapture reads it as soon as its
  // engine call returns, long before the event is delivered.
  if (event->kind == VoiceEngineEvent::Kind::StateChanged && event->state == VoiceEngineState::Listening) {
    sink->newestListening = event->capture;
  }
  std::lock_guard lock(sink->mutex);
  if (sink->bridge == nullptr) return;
  // postEvent takes ownership of the delivery. The epoch is read now, so it names the session the
  // event was raised in, not the one it is delivered in.
  QCoreApplication::postEvent(sink->bridge,
                              new EngineEventDelivery(std::move(*event), sink->bridge->sessionEpoch_.load()));
}

void EngineBridge::customEvent(QEvent* event) {
  // The cast below holds for this one type, so other custom events must leave first.
  if (event->type() != EngineEventDelivery::type()) {
    QObject::customEvent(event);
    return;
  }
  const auto* delivery = static_cast<EngineEventDelivery*>(event);
  // The engine drops the answers to an ended session that come after the key
  // changed; these came before it but were still queued.
  if (answersASession(delivery->event().kind) && delivery->sessionEpoch() != sessionEpoch_.load()) return;
  if (handler_) handler_(delivery->event());
}

void EngineBridge::configSetSoundEffectStyle(const QString& style) {
  withEngine([&](VoiceEngine* engine) { callEngineWithCString(engine, style, voice_config_set_sound_effect_style); });
}

void EngineBridge::configSetInputDevice(const QString& deviceId) {
  withEngine([&](VoiceEngine* engine) { callEngineWithCString(engine, deviceId, voice_config_set_input_device); });
}

void EngineBridge::configSetShortcut(const QString& which, const QString& text) {
  withEngine([&](VoiceEngine* engine) { callEngineWithTwoCStrings(engine, which, text, voice_config_set_shortcut); });
}

void EngineBridge::configSetLaunchAtLogin(bool enabled) {
  withEngine([&](VoiceEngine* engine) { voice_config_set_launch_at_login(engine, enabled); });
}

std::optional<QString> EngineBridge::configGet() {
  // Stays without a value when withEngine skips the call.
  std::optional<QString> config;
  withEngine([&](VoiceEngine* engine) {
    char* json = voice_config_get(engine);
    // fromUtf8 copies the text, which has to happen before the engine's buffer is released.
    config = QString::fromUtf8(json);
    voice_string_free(json);
  });
  return config;
}

// Gives the engine an address of its own. apiBaseUrl_, which the server requests below pass, is
// const and keeps what the constructor read.
void EngineBridge::setApiBaseURL(const QString& url) {
  withEngine([&](VoiceEngine* engine) { callEngineWithCString(engine, url, voice_set_api_base_url); });
}

// The epoch moves after the engine took the key, so an answer posted before
// the change carries the old epoch.
void EngineBridge::setCloudDeviceKey(const std::optional<QString>& key) {
  withEngine([&](VoiceEngine* engine) { callEngineWithCString(engine, key, voice_set_cloud_device_key); });
  // An answer posted at epoch 0 and delivered after this step no longer matches 1 and is dropped.
  // The step is taken for an absent key and for an unchanged one too.
  ++sessionEpoch_;
}

// Shares the epoch with setCloudDeviceKey, so setting both keys moves it by two, and an answer
// raised between the two calls is dropped if it is still queued after the second.
void EngineBridge::authSetDeviceKey(const std::optional<QString>& key) {
  withEngine([&](VoiceEngine* engine) { callEngineWithCString(engine, key, voice_auth_set_device_key); });
  ++sessionEpoch_;
}

void EngineBridge::authSetClaimsJWT(const QString& claimsJwt) {
  withEngine([&](VoiceEngine* engine) { callEngineWithCString(engine, claimsJwt, voice_auth_set_claims_jwt); });
}

void EngineBridge::setRequestMode(const QString& mode) {
  withEngine([&](VoiceEngine* engine) { callEngineWithCString(engine, mode, voice_set_request_mode); });
}

void EngineBridge::setSessionLanguage(const std::optional<QString>& language) {
  withEngine([&](VoiceEngine* engine) { callEngineWithCString(engine, language, voice_set_session_language); });
}

void EngineBridge::authGoogleExchange(const QString& code, const QString& deviceId) {
  withEngine([&](VoiceEngine* engine) {
    callEngineWithThreeCStrings(engine, apiBaseUrl_, code, deviceId, voice_auth_google_exchange);
  });
}

void EngineBridge::authRefreshClaims() {
  withEngine([&](VoiceEngine* engine) { callEngineWithCString(engine, apiBaseUrl_, voice_auth_refresh_claims); });
}

void EngineBridge::authLogout() {
  withEngine([&](VoiceEngine* engine) { callEngineWithCString(engine, apiBaseUrl_, voice_auth_logout); });
}

void EngineBridge::fetchStats(const QString& period) {
  withEngine([&](VoiceEngine* engine) { callEngineWithTwoCStrings(engine, apiBaseUrl_, period, voice_fetch_stats); });
}

void EngineBridge::fetchDailyStats(const QString& period) {
  withEngine(
      [&](VoiceEngine* engine) { callEngineWithTwoCStrings(engine, apiBaseUrl_, period, voice_fetch_daily_stats); });
}

void EngineBridge::submitFeedback(const QString& requestId, const QString& issue) {
  withEngine([&](VoiceEngine* engine) {
    callEngineWithThreeCStrings(engine, apiBaseUrl_, requestId, issue, voice_submit_feedback);
  });
}

void EngineBridge::fetchPreferences() {
  withEngine([&](VoiceEngine* engine) { callEngineWithCString(engine, apiBaseUrl_, voice_fetch_preferences); });
}

void EngineBridge::deletePreference(const QString& id) {
  withEngine([&](VoiceEngine* engine) { callEngineWithTwoCStrings(engine, apiBaseUrl_, id, voice_delete_preference); });
}

void EngineBridge::togglePreference(const QString& id, bool enabled) {
  withEngine([&](VoiceEngine* engine) {
    // The engine function takes the flag after the texts, while the helper supplies just handle
    // and texts, so the lambda adds it.
    callEngineWithTwoCStrings(engine, apiBaseUrl_, id, [enabled](VoiceEngine* e, const char* base, const char* i) {
      voice_toggle_preference(e, base, i, enabled);
    });
  });
}

void EngineBridge::fetchActions() {
  withEngine([&](VoiceEngine* engine) { callEngineWithCString(engine, apiBaseUrl_, voice_fetch_actions); });
}

void EngineBridge::toggleAction(const QString& id, bool enabled) {
  withEngine([&](VoiceEngine* engine) {
    callEngineWithTwoCStrings(engine, apiBaseUrl_, id, [enabled](VoiceEngine* e, const char* base, const char* i) {
      voice_toggle_action(e, base, i, enabled);
    });
  });
}

void EngineBridge::dictionaryFetch() {
  withEngine([&](VoiceEngine* engine) { callEngineWithCString(engine, apiBaseUrl_, voice_dictionary_fetch); });
}

void EngineBridge::dictionaryAdd(const QString& match, const QString& replacement) {
  withEngine([&](VoiceEngine* engine) {
    callEngineWithThreeCStrings(engine, apiBaseUrl_, match, replacement, voice_dictionary_add);
  });
}

void EngineBridge::dictionaryDelete(const QString& id) {
  withEngine([&](VoiceEngine* engine) { callEngineWithTwoCStrings(engine, apiBaseUrl_, id, voice_dictionary_delete); });
}

void EngineBridge::vocabFetch() {
  withEngine([&](VoiceEngine* engine) { callEngineWithCString(engine, apiBaseUrl_, voice_vocab_fetch); });
}

void EngineBridge::vocabAdd(const QString& word) {
  withEngine([&](VoiceEngine* engine) { callEngineWithTwoCStrings(engine, apiBaseUrl_, word, voice_vocab_add); });
}

void EngineBridge::vocabDelete(const QString& id) {
  withEngine([&](VoiceEngine* engine) { callEngineWithTwoCStrings(engine, apiBaseUrl_, id, voice_vocab_delete); });
}

// Goes round withEngine: no handle is passed and engineMutex_ is not taken. The converted name
// fills the helper's leading place, and eventName keeps its bytes alive during the call.
void EngineBridge::analyticsCapture(const QString& name, const QByteArray& propertiesJson) {
  const EngineCString eventName(name);
  callEngineWithCString(eventName.get(), propertiesJson, voice_analytics_capture);
}

void EngineBridge::analyticsIdentify(const QString& email) {
  const EngineCString address(email);
  voice_analytics_identify(address.get());
}

std::optional<std::uint32_t> EngineBridge::startCapture(const QByteArray& jpeg, const std::optional<QString>& clipboard,
                                                        const std::optional<QString>& selectedText) {
  std::optional<std::uint32_t> started;
  withEngine([&](VoiceEngine* engine) {
    // constData of an empty QByteArray is not null, so the missing screenshot is turned into a
    // null pointer here, with length 0.
    const auto* bytes = jpeg.isEmpty() ? nullptr : reinterpret_cast<const std::uint8_t*>(jpeg.constData());
    const auto length = static_cast<std::uint32_t>(jpeg.size());
    const bool accepted = callEngineWithTwoCStrings(
        engine, clipboard, selectedText, [&](VoiceEngine* e, const char* clipboardText, const char* selected) {
          return voice_engine_start_capture(e, bytes, length, clipboardText, selected);
        });
    // Read under the same hold of engineMutex_ as the start, so another thread's start cannot slip
    // in between. If the sink held 6 and this start raised 7, the result is 7; a refused start
    // returns nothing instead of the old 6.
    if (accepted) started = sink_->newestListening.load();
  });
  return started;
}

// Holds engineMutex_ until the engine function returns, so an operation called meanwhile on the
// main thread waits.
void EngineBridge::stopCapture() { withEngine(voice_engine_stop_capture); }

void EngineBridge::cancelCapture() { withEngine(voice_engine_cancel_capture); }

}  // namespace murmurine::core
