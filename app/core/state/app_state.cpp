// AppState's construction: the order in which the running system is built.

#include "core/state/app_state.h"

#include <murmurine/voice.h>

#include <QGuiApplication>
#include <QQmlEngine>

#include "core/engine/analytics.h"

namespace murmurine::core {
namespace {

// What create() returns to QML. This pointer does not own the state; the destructor clears it.
AppState* qmlInstance = nullptr;

}  // namespace

AppState::AppState(AppStateEnvironment environment, QObject* parent)
    : QObject(parent),
      theme_(environment.theme),
      userDefaults_(environment.userDefaults),
      secrets_(environment.secrets),
      workspace_(environment.workspace),
      textInjector_(environment.textInjector),
      sessionContext_(environment.sessionContext),
      escapeKeys_(environment.escapeKeys),
      loginItem_(std::move(environment.loginItem)),
      openInBrowser_(std::move(environment.openInBrowser)),
      hotkeyManager_(environment.keySource),
      recordingOverlay_(environment.qmlEngine),
      assistantOverlay_(environment.qmlEngine),
      errorToast_(environment.qmlEngine),
      soundManager_(environment.userDefaults),
      historyStore_(environment.historyFilePath) {
  // The members above are built in declaration order: the hot keys, the three
  // panels, the bridge (which creates the engine on this thread and registers
  // its callback), the sounds, then the plain state.
  onboardingCompleted_ = userDefaults_.value(kOnboardingCompletedKey.toString(), false).toBool();

  loadLocalHistory();
  // Must come before applySettings(), which would otherwise run before the engine's stored
  // settings have replaced the defaults.
  readEngineSettings();
  applySettings();
  // The callbacks are in place before start(), so that no key gesture can come before its handler.
  installHotkeyCallbacks();
  hotkeyManager_.start();
  loadShortcuts();
  // Set before the session is restored, so that engine events which follow from that reach this
  // state. Capturing `this` works because the bridge is a member and does not outlive the state.
  engineBridge_.setEventHandler([this](const VoiceEngineEvent& event) { handleEngineEvent(event); });
  engineBridge_.setApiBaseURL(engineBridge_.apiBaseUrl());
  restoreSession();
  voice_analytics_track_app_opened();

  // With a single thread, queued stops run one after another and never side by side.
  stopQueue_.setMaxThreadCount(1);
  // 720 * 1000 ms is 12 minutes. The timer is only set up here, not started; the check in its slot
  // keeps a timeout while signed out from asking for a refresh.
  tokenRefreshTimer_.setInterval(kTokenRefreshIntervalMs);
  connect(&tokenRefreshTimer_, &QTimer::timeout, this, [this] {
    if (isAuthenticated_) engineBridge_.authRefreshClaims();
  });
  // The cast gives null when the program runs on a plain QCoreApplication, which has no activation
  // to follow.
  if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
      if (state == Qt::ApplicationActive) revalidateOnActivate();
    });
  }
}

AppState::~AppState() {
  // The comparison keeps the end of one state from clearing another that has been registered
  // since.
  if (qmlInstance == this) qmlInstance = nullptr;
}

void AppState::setQmlInstance(AppState* state) { qmlInstance = state; }

AppState* AppState::create(QQmlEngine*, QJSEngine*) {
  Q_ASSERT_X(qmlInstance, "AppState", "the program registers its state before QML asks for it");
  // QML would otherwise own what create() returns and delete the state together with its engine.
  QQmlEngine::setObjectOwnership(qmlInstance, QQmlEngine::CppOwnership);
  return qmlInstance;
}

void AppState::installHotkeyCallbacks() {
  // No gesture starts or stops anything while the onboarding shows a setup step.
  hotkeyManager_.onToggle = [this] {
    if (!onboardingActive_) toggleDictation();
  };
  // The result tells the hot key manager whether a dictation began. During a setup step it is
  // false, and beginPushToTalk() is not called at all.
  hotkeyManager_.onPushToTalkBegan = [this] { return !onboardingActive_ && beginPushToTalk(); };
  hotkeyManager_.onPushToTalkEnded = [this] {
    if (!onboardingActive_) endPushToTalk();
  };
  hotkeyManager_.onAssistant = [this] {
    if (!onboardingActive_) toggleAssistant();
  };
}

void AppState::loadLocalHistory() {
  // When nothing could be loaded, the list stays empty as it was built.
  if (auto entries = historyStore_.load()) transcriptionHistory_.replaceAll(*entries);
}

void AppState::readEngineSettings() {
  const std::optional<QString> json = engineBridge_.configGet();
  if (!json) return;
  // Replaces the settings as a whole. If the engine gives no text or the text cannot be decoded,
  // settings_ keeps its defaults.
  if (auto decoded = decodeEngineSettings(json->toUtf8())) settings_ = *decoded;
}

void AppState::setOnboardingCompleted(bool completed) {
  set(onboardingCompleted_, completed, &AppState::onboardingCompletedChanged);
  // Stored under the key that the constructor reads at the next start. The signal has already gone
  // out by now, so a directly connected slot still finds the old value in the user defaults.
  userDefaults_.setValue(kOnboardingCompletedKey.toString(), onboardingCompleted_);
}

// While this is true, the callbacks from installHotkeyCallbacks() start and stop nothing. It is
// not stored, so each run begins with false.
void AppState::setOnboardingActive(bool active) { set(onboardingActive_, active, &AppState::onboardingActiveChanged); }

void AppState::setOnboardingUseOverlay(bool useOverlay) {
  set(onboardingUseOverlay_, useOverlay, &AppState::onboardingUseOverlayChanged);
}

void AppState::setOnboardingTranscribedText(const QString& text) {
  set(onboardingTranscribedText_, text, &AppState::onboardingTranscribedTextChanged);
}

void AppState::clearOnboardingAssistantResponse() {
  set(onboardingAssistantResponse_, std::nullopt, &AppState::onboardingAssistantResponseChanged);
}

}  // namespace murmurine::core
