#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "core/engine/engine_bridge.h"
#include "core/models/action_records.h"
#include "core/models/assistant_response.h"
#include "core/models/dictation_state.h"
#include "core/models/dictionary_records.h"
#include "core/models/engine_settings.h"
#include "core/models/preference_records.h"
#include "core/models/record_list_model.h"
#include "core/models/server_history_records.h"
#include "core/models/sidebar_item.h"
#include "core/models/stats_records.h"
#include "core/models/transcription_history_entry.h"
#include "core/services/global_hotkey_manager.h"
#include "core/services/sound_manager.h"
#include "core/session/claims_bundle.h"
#include "core/session/pending_sign_in.h"
#include "core/state/capture_ledger.h"
#include "core/state/history_store.h"
#include "platform/escape_key_source.h"
#include "platform/fn_role_key.h"
#include "platform/login_item.h"
#include "platform/secret_store.h"
#include "platform/session_context.h"
#include "platform/text_injector.h"
#include "platform/workspace.h"
#include "ui/panels/assistant_overlay.h"
#include "ui/panels/error_toast_overlay.h"
#include "ui/panels/recording_overlay.h"
#include "ui/theme/theme_manager.h"

class QQmlEngine;
class QJSEngine;
class AppStateTest;

namespace murmurine::core {

// What AppState is built on, so that tests can give it their own.
struct AppStateEnvironment {
  // The application's one QML engine, which the floating panels use too.
  QQmlEngine& qmlEngine;
  ui::ThemeManager& theme;
  QSettings& userDefaults;
  platform::SecretStore& secrets;
  platform::Workspace& workspace;
  platform::TextInjector& textInjector;
  platform::SessionContextSource& sessionContext;
  platform::EscapeKeySource& escapeKeys;
  QString historyFilePath = HistoryStore::defaultFilePath();
  platform::LoginItem loginItem{};
  // The desktop's keys for the hot keys; none leaves them silent.
  platform::GlobalKeySource* keySource = nullptr;
  // Shows the web sign-in in the user's browser; false when none opened.
  std::function<bool(const QUrl&)> openInBrowser = &QDesktopServices::openUrl;
};

// The application's one state object: every window, panel and page reads its
// properties and calls its operations; the engine's events reach it on the
// main thread through the bridge, in the engine's order. It owns the bridge
// (and so the engine), the panels and the services it drives. Main thread
// only; QML sees the instance the program registered as the singleton
// "AppState".
class AppState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

  // Navigation of the main window.
  Q_PROPERTY(
      murmurine::core::SidebarItemType::SidebarItem selectedNavItem READ selectedNavItem NOTIFY navigationChanged)
  Q_PROPERTY(int historyIndex READ historyIndex NOTIFY navigationChanged)
  Q_PROPERTY(int navigationHistoryLength READ navigationHistoryLength NOTIFY navigationChanged)
  Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY navigationChanged)

  // The running session.
  Q_PROPERTY(murmurine::core::DictationStateType::DictationState dictationState READ dictationState NOTIFY
                 dictationStateChanged)
  Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)
  Q_PROPERTY(bool isProcessing READ isProcessing NOTIFY isProcessingChanged)
  Q_PROPERTY(bool isAssistantMode READ isAssistantMode NOTIFY isAssistantModeChanged)
  Q_PROPERTY(QString partialTranscription READ partialTranscription NOTIFY partialTranscriptionChanged)
  Q_PROPERTY(QString lastTranscription READ lastTranscription NOTIFY lastTranscriptionChanged)
  Q_PROPERTY(float audioLevel READ audioLevel NOTIFY audioLevelChanged)
  Q_PROPERTY(QList<float> spectrumData READ spectrumData NOTIFY spectrumDataChanged)
  Q_PROPERTY(QVariant engineError READ engineErrorValue NOTIFY engineErrorChanged)
  Q_PROPERTY(bool showAssistantOverlay READ showAssistantOverlay NOTIFY showAssistantOverlayChanged)

  // The signed-in session.
  Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY isAuthenticatedChanged)
  Q_PROPERTY(bool authIsLoading READ authIsLoading NOTIFY authIsLoadingChanged)
  Q_PROPERTY(QVariant authError READ authErrorValue NOTIFY authErrorChanged)
  Q_PROPERTY(QVariant claimsBundle READ claimsBundleValue NOTIFY claimsBundleChanged)

  // Server data, each list with its area's error text.
  Q_PROPERTY(murmurine::core::RecordListModelBase* dictionaryEntries READ dictionaryEntriesModel CONSTANT)
  Q_PROPERTY(QVariant dictionaryError READ dictionaryErrorValue NOTIFY dictionaryErrorChanged)
  Q_PROPERTY(murmurine::core::RecordListModelBase* vocabEntries READ vocabEntriesModel CONSTANT)
  Q_PROPERTY(QVariant vocabError READ vocabErrorValue NOTIFY vocabErrorChanged)
  Q_PROPERTY(murmurine::core::RecordListModelBase* serverHistory READ serverHistoryModel CONSTANT)
  Q_PROPERTY(QVariant serverHistoryError READ serverHistoryErrorValue NOTIFY serverHistoryErrorChanged)
  Q_PROPERTY(murmurine::core::RecordListModelBase* userPreferences READ userPreferencesModel CONSTANT)
  Q_PROPERTY(QVariant preferencesError READ preferencesErrorValue NOTIFY preferencesErrorChanged)
  Q_PROPERTY(murmurine::core::RecordListModelBase* serverActions READ serverActionsModel CONSTANT)
  Q_PROPERTY(QVariant actionsError READ actionsErrorValue NOTIFY actionsErrorChanged)
  Q_PROPERTY(bool feedbackSubmitted READ feedbackSubmitted NOTIFY feedbackSubmittedChanged)
  Q_PROPERTY(QVariant feedbackError READ feedbackErrorValue NOTIFY feedbackErrorChanged)

  // Statistics.
  Q_PROPERTY(QVariant currentStats READ currentStatsValue NOTIFY currentStatsChanged)
  Q_PROPERTY(QVariant lifetimeStats READ lifetimeStatsValue NOTIFY lifetimeStatsChanged)
  Q_PROPERTY(murmurine::core::RecordListModelBase* dailyStats READ dailyStatsModel CONSTANT)
  // The period the days of `dailyStats` were answered for; empty before any.
  Q_PROPERTY(QString dailyStatsPeriod READ dailyStatsPeriod NOTIFY dailyStatsPeriodChanged)
  Q_PROPERTY(QVariant statsError READ statsErrorValue NOTIFY statsErrorChanged)
  Q_PROPERTY(bool statsIsLoading READ statsIsLoading NOTIFY statsIsLoadingChanged)

  // Local history, settings and the onboarding.
  Q_PROPERTY(murmurine::core::RecordListModelBase* transcriptionHistory READ transcriptionHistoryModel CONSTANT)
  Q_PROPERTY(murmurine::core::EngineSettings settings READ settings NOTIFY settingsChanged)
  // The raw value of the sound style that plays ("mellow"), which the settings
  // text may not name (an unknown style leaves the sounds on theirs).
  Q_PROPERTY(QString playingSoundStyle READ playingSoundStyle NOTIFY settingsChanged)
  Q_PROPERTY(
      bool onboardingCompleted READ onboardingCompleted WRITE setOnboardingCompleted NOTIFY onboardingCompletedChanged)
  Q_PROPERTY(bool onboardingActive READ onboardingActive WRITE setOnboardingActive NOTIFY onboardingActiveChanged)
  Q_PROPERTY(bool onboardingUseOverlay READ onboardingUseOverlay WRITE setOnboardingUseOverlay NOTIFY
                 onboardingUseOverlayChanged)
  Q_PROPERTY(QString onboardingTranscribedText READ onboardingTranscribedText WRITE setOnboardingTranscribedText NOTIFY
                 onboardingTranscribedTextChanged)

  Q_PROPERTY(murmurine::core::EngineBridge* engineBridge READ engineBridge CONSTANT)
  // The key that plays the Fn key's role here, as texts name it.
  Q_PROPERTY(QString fnKeyLabel READ fnKeyLabel CONSTANT)

 public:
  static constexpr QStringView kOnboardingCompletedKey = u"murmurine.onboardingCompleted";
  static constexpr QStringView kDeviceKeyAccount = u"murmurine.device_key";
  static constexpr QStringView kClaimsAccount = u"murmurine.claims_jwt";
  static constexpr int kTokenRefreshIntervalMs = 720 * 1000;
  static constexpr qint64 kRevalidationIntervalSecs = 900;

  // Builds the running system (see app_state.cpp for the order). The
  // environment's members must outlive the state.
  explicit AppState(AppStateEnvironment environment, QObject* parent = nullptr);
  ~AppState() override;

  // The instance QML's "AppState" singleton returns; set once by the program
  // (or a test) before the first QML use.
  static void setQmlInstance(AppState* state);
  static AppState* create(QQmlEngine*, QJSEngine*);

  // ---- Navigation ----
  SidebarItem selectedNavItem() const { return navigationHistory_[historyIndex_]; }
  const QList<SidebarItem>& navigationHistory() const { return navigationHistory_; }
  int navigationHistoryLength() const { return int(navigationHistory_.size()); }
  int historyIndex() const { return historyIndex_; }
  bool canGoForward() const { return historyIndex_ < navigationHistoryLength() - 1; }
  Q_INVOKABLE void navigate(murmurine::core::SidebarItemType::SidebarItem item);
  Q_INVOKABLE void goBack();
  Q_INVOKABLE void goForward();

  // ---- The running session ----
  DictationState dictationState() const { return dictationState_; }
  bool isRecording() const { return isRecording_; }
  bool isProcessing() const { return isProcessing_; }
  bool isAssistantMode() const { return isAssistantMode_; }
  const QString& partialTranscription() const { return partialTranscription_; }
  const QString& lastTranscription() const { return lastTranscription_; }
  float audioLevel() const { return audioLevel_; }
  const QList<float>& spectrumData() const { return spectrumData_; }
  const std::optional<QString>& engineError() const { return engineError_; }
  bool showAssistantOverlay() const { return showAssistantOverlay_; }
  const std::optional<AssistantResponse>& lastAssistantResponse() const { return lastAssistantResponse_; }
  const std::optional<platform::RunningApplication>& previousApp() const { return previousApp_; }

  // ---- Recording sessions ----
  // The toggle key, the menu and the dictation page: stop the recording that
  // runs, else start a dictation; nothing while a result is awaited.
  Q_INVOKABLE void toggleDictation();
  Q_INVOKABLE void toggleRecording() { toggleDictation(); }
  // The assistant key: stop the recording that runs, else start a request.
  void toggleAssistant();
  // The push-to-talk key held: a dictation, unless a session runs; whether
  // it started one.
  bool beginPushToTalk();
  void endPushToTalk();
  void startDictation();
  void startAssistant();
  void stopRecording();
  void cancelRecording();
  // Escape while an assistant request is processing: the panel closes, the
  // request's answer is no longer awaited here, and the keys start a new
  // session at once.
  void finishProcessing();
  bool recordingEscapeWatched() const { return recordingEscWatch_ != nullptr; }
  bool processingEscapeWatched() const { return processingEscWatch_ != nullptr; }

  // ---- Session results ----
  void handleFinalTranscription(const QString& text);
  void handleAssistantResponse(const QString& text);
  // An answer to a request the user gave up on.
  void countAbandonedAnswer(const QString& text);
  void showAssistantResult(const AssistantResponse& response);
  void recordLocalDictationStats(qint64 wordCount, double durationSeconds);
  void recordLocalAssistantStats();

  // ---- Engine events ----
  void handleEngineEvent(const VoiceEngineEvent& event);

  // ---- Server data and statistics ----
  RecordListModel<DictionaryEntry>& dictionaryEntries() { return dictionaryEntries_; }
  RecordListModel<VocabEntry>& vocabEntries() { return vocabEntries_; }
  RecordListModel<ServerHistoryEntry>& serverHistory() { return serverHistory_; }
  RecordListModel<UserPreference>& userPreferences() { return userPreferences_; }
  RecordListModel<ServerAction>& serverActions() { return serverActions_; }
  RecordListModel<DailyPoint>& dailyStats() { return dailyStats_; }
  const QString& dailyStatsPeriod() const { return dailyStatsPeriod_; }
  const std::optional<QString>& dictionaryError() const { return dictionaryError_; }
  const std::optional<QString>& vocabError() const { return vocabError_; }
  const std::optional<QString>& serverHistoryError() const { return serverHistoryError_; }
  const std::optional<QString>& serverHistoryCursor() const { return serverHistoryCursor_; }
  const std::optional<QString>& preferencesError() const { return preferencesError_; }
  const std::optional<QString>& actionsError() const { return actionsError_; }
  bool feedbackSubmitted() const { return feedbackSubmitted_; }
  const std::optional<QString>& feedbackError() const { return feedbackError_; }
  const std::optional<StatsData>& currentStats() const { return currentStats_; }
  const std::optional<StatsData>& lifetimeStats() const { return lifetimeStats_; }
  const std::optional<QString>& statsError() const { return statsError_; }
  bool statsIsLoading() const { return statsIsLoading_; }

  // The area's error text is cleared before a page asks again.
  Q_INVOKABLE void clearDictionaryError() {
    setOptional(dictionaryError_, std::nullopt, &AppState::dictionaryErrorChanged);
  }
  Q_INVOKABLE void clearVocabError() { setOptional(vocabError_, std::nullopt, &AppState::vocabErrorChanged); }
  Q_INVOKABLE void clearPreferencesError() {
    setOptional(preferencesError_, std::nullopt, &AppState::preferencesErrorChanged);
  }
  Q_INVOKABLE void clearActionsError() { setOptional(actionsError_, std::nullopt, &AppState::actionsErrorChanged); }

  // Statistics of a period ("today", "week", "month", "all") with its days.
  Q_INVOKABLE void fetchStats(const QString& period);
  // The all-time figures of the dashboard, once per signed-in session.
  Q_INVOKABLE void fetchLifetimeStats();
  Q_INVOKABLE void submitFeedback(const QString& requestId, const QString& issue);

  // ---- The signed-in session ----
  bool isAuthenticated() const { return isAuthenticated_; }
  bool authIsLoading() const { return authIsLoading_; }
  const std::optional<QString>& authError() const { return authError_; }
  const std::optional<ClaimsBundle>& claimsBundle() const { return claimsBundle_; }
  bool isTokenRefreshScheduled() const { return tokenRefreshTimer_.isActive(); }
  // Opens Google's sign-in in the browser; its answer comes back as a
  // murmurine:// link to completeSignIn().
  Q_INVOKABLE void signInWithGoogle();
  // A murmurine:// link from the browser: exchanges its "code" when it
  // answers a sign-in this run is waiting for, and otherwise refuses it with
  // a message on the sign-in page.
  void completeSignIn(const QUrl& callback);
  // The application became active: a claims check at most every 900 s.
  void revalidateOnActivate();
  Q_INVOKABLE void logout();

  // ---- Local history ----
  RecordListModel<TranscriptionHistoryEntry>& transcriptionHistory() { return transcriptionHistory_; }
  HistoryStore& historyStore() { return historyStore_; }
  // Writes the whole local history in the background, in order.
  Q_INVOKABLE void saveHistory();
  Q_INVOKABLE void clearHistory();

  // ---- Settings ----
  const EngineSettings& settings() const { return settings_; }
  Q_INVOKABLE void setLaunchAtLogin(bool enabled);
  void setSoundEffectStyle(SoundStyle style);
  Q_INVOKABLE void setSoundEffectStyle(const QString& rawStyle);
  // Plays a style's start cue without choosing it; nothing for an unknown one.
  Q_INVOKABLE void previewSoundEffect(const QString& rawStyle);
  Q_INVOKABLE void setShortcut(const QString& kind, const QString& shortcut);
  Q_INVOKABLE void setInputDevice(const QString& deviceId);
  // A recorded push-to-talk ("push_to_talk") or toggle ("toggle") key: its
  // label in the settings, the key for the global hot keys, and the key code
  // and whole flag word in the user defaults. The Fn key (63) clears the
  // custom key and takes its fixed label.
  void saveShortcutKey(const QString& kind, quint16 keyCode, quint64 flags, const QString& label);
  // Both shortcuts back on the Fn key.
  void restoreShortcutDefaults();

  // ---- Onboarding ----
  bool onboardingCompleted() const { return onboardingCompleted_; }
  void setOnboardingCompleted(bool completed);
  bool onboardingActive() const { return onboardingActive_; }
  void setOnboardingActive(bool active);
  bool onboardingUseOverlay() const { return onboardingUseOverlay_; }
  void setOnboardingUseOverlay(bool useOverlay);
  const QString& onboardingTranscribedText() const { return onboardingTranscribedText_; }
  // The onboarding takes each dictated text by writing the empty text back.
  void setOnboardingTranscribedText(const QString& text);
  const std::optional<AssistantResponse>& onboardingAssistantResponse() const { return onboardingAssistantResponse_; }
  void clearOnboardingAssistantResponse();

  QString fnKeyLabel() const { return platform::fnRoleKeyLabel(fnRoleKeysymName()); }
  QString playingSoundStyle() const { return rawValue(soundManager_.selectedStyle()); }
  QString fnRoleKeysymName() const { return platform::fnRoleKeysymName(userDefaults_); }
  // A shortcut text as shown: the Fn key named as the key that plays its role
  // here ("Hold Fn" shows "Hold Right Ctrl"); the stored text is unchanged.
  Q_INVOKABLE QString shortcutDisplayText(const QString& text) const;

  // ---- Owned services ----
  ui::ThemeManager& themeManager() { return theme_; }
  GlobalHotkeyManager& hotkeyManager() { return hotkeyManager_; }
  ui::RecordingOverlay& recordingOverlay() { return recordingOverlay_; }
  ui::AssistantOverlay& assistantOverlay() { return assistantOverlay_; }
  ui::ErrorToastOverlay& errorToast() { return errorToast_; }
  EngineBridge* engineBridge() { return &engineBridge_; }
  SoundManager& soundManager() { return soundManager_; }

 signals:
  void navigationChanged();
  void dictationStateChanged();
  void isRecordingChanged();
  void isProcessingChanged();
  void isAssistantModeChanged();
  void partialTranscriptionChanged();
  void lastTranscriptionChanged();
  void audioLevelChanged();
  void spectrumDataChanged();
  void engineErrorChanged();
  void isAuthenticatedChanged();
  void authIsLoadingChanged();
  void authErrorChanged();
  void claimsBundleChanged();
  void dictionaryErrorChanged();
  void vocabErrorChanged();
  void serverHistoryErrorChanged();
  void preferencesErrorChanged();
  void actionsErrorChanged();
  // The server answered with a list of actions (perhaps the same, or empty).
  void serverActionsAnswered();
  void feedbackSubmittedChanged();
  void feedbackErrorChanged();
  void currentStatsChanged();
  void lifetimeStatsChanged();
  void statsErrorChanged();
  void statsIsLoadingChanged();
  void dailyStatsPeriodChanged();
  void settingsChanged();
  void onboardingCompletedChanged();
  void onboardingActiveChanged();
  void onboardingUseOverlayChanged();
  void onboardingTranscribedTextChanged();
  void onboardingAssistantResponseChanged();
  void showAssistantOverlayChanged();
  void lastAssistantResponseChanged();
  // A finished text could not be pasted because this desktop takes no
  // synthetic keys; it is on the clipboard. The shell explains it.
  void pastePermissionMissing();
  // The server refused the session: the shell shows the "Session expired"
  // alert; the state is already signed out.
  void sessionExpired();

 private:
  // Sets session flags that only the recording sessions set otherwise.
  friend class ::AppStateTest;

  using Signal = void (AppState::*)();

  // Start-up steps.
  void loadLocalHistory();
  void readEngineSettings();
  void applySettings();
  void installHotkeyCallbacks();
  void loadShortcuts();
  void restoreSession();
  void finishRestoringSession(const QHash<QString, QString>& credentials);

  // Engine events.
  void handleStateChanged(VoiceEngineState state, CaptureLedger::CaptureId capture);
  void handleEngineError(const QString& message);
  void hidePill();
  ui::LiveAudioModel& showingPanelModel();

  // Recording sessions.
  void toggleSession(void (AppState::*start)());
  // No session is recording, starting or awaiting its result.
  bool mayStartSession() const;
  std::optional<platform::RunningApplication> targetApplication();
  void setSessionLanguage();
  void beginSession(bool assistant);
  bool startCapture(const std::optional<QByteArray>& screenshot, const std::optional<QString>& clipboard,
                    const std::optional<QString>& selectedText);
  void endRefusedStart();
  std::optional<QByteArray> captureScreenshot();
  void installRecordingEscMonitors();
  void removeRecordingEscMonitors() { recordingEscWatch_.reset(); }
  void installProcessingEscMonitors();
  void removeProcessingEscMonitors() { processingEscWatch_.reset(); }
  // Closes the session's panel and forgets its kind, target and start.
  void takeSessionOffScreen();

  // Server data.
  void handleDictionaryLoaded(const QString& text);
  void handleDictionaryEntryAdded(const QString& text);
  void handleVocabLoaded(const QString& text);
  void handleVocabEntryAdded(const QString& text);
  void handleHistoryLoaded(const QString& text);
  void handlePreferencesLoaded(const QString& text);
  void handlePreferenceSaved(const QString& text);
  void handlePreferenceToggled(const QString& text);
  void handleActionsLoaded(const QString& text);
  void handleStatsLoaded(const QString& text);
  void handleDailyStatsLoaded(const QString& text);
  // Everything the server told the signed-in account, gone at sign-out.
  void clearServerData();

  // Signed-in session.
  void handleAuthSuccess(const QString& text);
  void handleClaimsRefreshed(const QString& text);
  void handleSessionExpired();
  void handDeviceKeyToEngine(const std::optional<QString>& key);
  void scheduleTokenRefresh();
  void endSession();

  // Property writers: every assignment announces a change.
  template <class T, class U>
  void set(T& field, U&& value, Signal changed) {
    field = std::forward<U>(value);
    emit(this->*changed)();
  }
  void setOptional(std::optional<QString>& field, std::optional<QString> value, Signal changed) {
    set(field, std::move(value), changed);
  }
  void setIsProcessing(bool value) { set(isProcessing_, value, &AppState::isProcessingChanged); }
  void setIsRecording(bool value) { set(isRecording_, value, &AppState::isRecordingChanged); }
  void setIsAssistantMode(bool value) { set(isAssistantMode_, value, &AppState::isAssistantModeChanged); }
  void setDictationState(DictationState value) { set(dictationState_, value, &AppState::dictationStateChanged); }

  QVariant engineErrorValue() const { return optionalValue(engineError_); }
  QVariant authErrorValue() const { return optionalValue(authError_); }
  QVariant claimsBundleValue() const { return optionalValue(claimsBundle_); }
  QVariant dictionaryErrorValue() const { return optionalValue(dictionaryError_); }
  QVariant vocabErrorValue() const { return optionalValue(vocabError_); }
  QVariant serverHistoryErrorValue() const { return optionalValue(serverHistoryError_); }
  QVariant preferencesErrorValue() const { return optionalValue(preferencesError_); }
  QVariant actionsErrorValue() const { return optionalValue(actionsError_); }
  QVariant feedbackErrorValue() const { return optionalValue(feedbackError_); }
  QVariant currentStatsValue() const { return optionalValue(currentStats_); }
  QVariant lifetimeStatsValue() const { return optionalValue(lifetimeStats_); }
  QVariant statsErrorValue() const { return optionalValue(statsError_); }
  RecordListModelBase* dictionaryEntriesModel() { return &dictionaryEntries_; }
  RecordListModelBase* vocabEntriesModel() { return &vocabEntries_; }
  RecordListModelBase* serverHistoryModel() { return &serverHistory_; }
  RecordListModelBase* userPreferencesModel() { return &userPreferences_; }
  RecordListModelBase* serverActionsModel() { return &serverActions_; }
  RecordListModelBase* dailyStatsModel() { return &dailyStats_; }
  RecordListModelBase* transcriptionHistoryModel() { return &transcriptionHistory_; }
  // Absent values reach QML as undefined.
  template <class T>
  static QVariant optionalValue(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
  }

  // Members, in the order the initializer builds them.
  QList<SidebarItem> navigationHistory_{SidebarItem::Dashboard};
  int historyIndex_ = 0;
  DictationState dictationState_ = DictationState::Idle;
  bool isRecording_ = false;
  QString lastTranscription_;
  QString onboardingTranscribedText_;
  QString partialTranscription_;
  float audioLevel_ = 0;
  QList<float> spectrumData_ = QList<float>(ui::LiveAudioModel::kBandCount, 0.0f);
  bool isProcessing_ = false;
  bool isAssistantMode_ = false;

  ui::ThemeManager& theme_;
  QSettings& userDefaults_;
  platform::SecretStore& secrets_;
  platform::Workspace& workspace_;
  platform::TextInjector& textInjector_;
  platform::SessionContextSource& sessionContext_;
  platform::EscapeKeySource& escapeKeys_;
  platform::LoginItem loginItem_;
  std::function<bool(const QUrl&)> openInBrowser_;
  GlobalHotkeyManager hotkeyManager_;
  ui::RecordingOverlay recordingOverlay_;
  ui::AssistantOverlay assistantOverlay_;
  ui::ErrorToastOverlay errorToast_;
  EngineBridge engineBridge_;
  SoundManager soundManager_;

  // The engine's stop runs here, off the main thread; its destruction waits
  // for it, before the engine goes.
  QThreadPool stopQueue_;
  CaptureLedger captureLedger_;
  std::optional<AssistantResponse> onboardingAssistantResponse_;
  std::optional<AssistantResponse> lastAssistantResponse_;
  bool showAssistantOverlay_ = false;
  std::optional<platform::RunningApplication> previousApp_;
  std::optional<QDateTime> sessionStartTime_;
  std::unique_ptr<platform::KeyWatch> recordingEscWatch_;
  std::unique_ptr<platform::KeyWatch> processingEscWatch_;
  EngineSettings settings_;
  std::optional<QDateTime> lastRevalidatedAt_;
  PendingSignIn pendingSignIn_;
  QTimer tokenRefreshTimer_;
  bool isAuthenticated_ = false;
  bool authIsLoading_ = true;
  std::optional<QString> authError_;
  std::optional<ClaimsBundle> claimsBundle_;
  RecordListModel<DictionaryEntry> dictionaryEntries_;
  std::optional<QString> dictionaryError_;
  RecordListModel<VocabEntry> vocabEntries_;
  std::optional<QString> vocabError_;
  RecordListModel<ServerHistoryEntry> serverHistory_;
  std::optional<QString> serverHistoryCursor_;
  std::optional<QString> serverHistoryError_;
  RecordListModel<UserPreference> userPreferences_;
  std::optional<QString> preferencesError_;
  RecordListModel<ServerAction> serverActions_;
  std::optional<QString> actionsError_;
  bool feedbackSubmitted_ = false;
  std::optional<QString> feedbackError_;
  std::optional<StatsData> currentStats_;
  RecordListModel<DailyPoint> dailyStats_;
  QString dailyStatsPeriod_;
  std::optional<QString> statsError_;
  bool statsIsLoading_ = false;
  std::optional<StatsData> lifetimeStats_;
  RecordListModel<TranscriptionHistoryEntry> transcriptionHistory_;
  HistoryStore historyStore_;
  bool onboardingCompleted_ = false;
  bool onboardingActive_ = false;
  bool onboardingUseOverlay_ = false;
  std::optional<QString> engineError_;
};

}  // namespace murmurine::core
