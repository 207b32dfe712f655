#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "core/state/app_state.h"
#include "onboarding/onboarding_step.h"

namespace murmurine::onboarding {

// The first-run flow's own state, which outlives a single step: the step,
// the survey answers, the Fn-key result, the chosen demo layout and the
// recipe carried from one demonstration to the next. It decides when the
// main button may advance, reports progress to analytics, tells AppState
// whether the global shortcuts may act, and hands each dictated text and
// assistant answer to the step on screen. Main thread only.
class OnboardingController : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(murmurine::core::AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
  Q_PROPERTY(int step READ stepValue NOTIFY stepChanged)
  Q_PROPERTY(QString stepViewName READ stepViewName NOTIFY stepChanged)
  Q_PROPERTY(bool numbered READ numbered NOTIFY stepChanged)
  Q_PROPERTY(int numberedStepCount READ numberedStepCount CONSTANT)
  Q_PROPERTY(QString continueLabel READ continueLabel NOTIFY stepChanged)
  Q_PROPERTY(bool canContinue READ canContinue NOTIFY canContinueChanged)
  Q_PROPERTY(QStringList selectedSources READ selectedSources WRITE setSelectedSources NOTIFY selectedSourcesChanged)
  Q_PROPERTY(
      QStringList selectedContexts READ selectedContexts WRITE setSelectedContexts NOTIFY selectedContextsChanged)
  Q_PROPERTY(bool fnKeyTested READ fnKeyTested WRITE setFnKeyTested NOTIFY fnKeyTestedChanged)
  Q_PROPERTY(QString selectedStyleLayout READ selectedStyleLayout WRITE setSelectedStyleLayout NOTIFY
                 selectedStyleLayoutChanged)
  Q_PROPERTY(QString recipeText READ recipeText WRITE setRecipeText NOTIFY recipeTextChanged)
  Q_PROPERTY(QStringList hearAboutSources READ hearAboutSources CONSTANT)
  Q_PROPERTY(QVariantList typingContexts READ typingContexts CONSTANT)
  Q_PROPERTY(QStringList clipItems READ clipItems CONSTANT)
  Q_PROPERTY(bool assistantThinking READ assistantThinking NOTIFY assistantThinkingChanged)
  Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)

 public:
  explicit OnboardingController(QObject* parent = nullptr);
  ~OnboardingController() override;

  core::AppState* appState() const { return appState_; }
  void setAppState(core::AppState* state);

  OnboardingStep step() const { return step_; }
  int stepValue() const { return rawValue(step_); }
  QString stepViewName() const { return viewTypeName(step_); }
  bool numbered() const { return isNumbered(step_); }
  static int numberedStepCount() { return kNumberedStepCount; }
  QString continueLabel() const;
  bool canContinue() const;

  const QStringList& selectedSources() const { return selectedSources_; }
  void setSelectedSources(const QStringList& sources);
  const QStringList& selectedContexts() const { return selectedContexts_; }
  void setSelectedContexts(const QStringList& contexts);
  bool fnKeyTested() const { return fnKeyTested_; }
  void setFnKeyTested(bool tested);
  // "" while no layout is chosen.
  const QString& selectedStyleLayout() const { return selectedStyleLayout_; }
  void setSelectedStyleLayout(const QString& layout);
  const QString& recipeText() const { return recipeText_; }
  void setRecipeText(const QString& text);

  // The survey's fixed lists, in their order; a typing context is a map of
  // "symbol" and "label".
  static QStringList hearAboutSources();
  static QVariantList typingContexts();
  // The texts the actions-and-clipboard step offers for copying: an e-mail
  // address, the product's web domain and a phone number.
  static QStringList clipItems();

  // An assistant request waits for its answer.
  bool assistantThinking() const;

  // The view can be seen: its window is shown and not minimised. A setup
  // step holds the global shortcuts only then, so that a closed window never
  // leaves every key dead; the step itself is kept for the window's return.
  bool shown() const { return shown_; }
  void setShown(bool shown);

  // A click on a survey answer: chooses it, or unchooses it when it was
  // chosen (texts compared exactly).
  Q_INVOKABLE void toggleSource(const QString& source);
  Q_INVOKABLE void toggleContext(const QString& context);

  // The main button: completes the step, then moves to the next one or, on
  // the last step, marks the onboarding completed (once).
  Q_INVOKABLE void advance();
  // The view came on screen or went away.
  Q_INVOKABLE void appear();
  Q_INVOKABLE void disappear();
  // A step took the answer it was handed: emptying it in AppState makes the
  // next answer, even the same one, arrive again.
  Q_INVOKABLE void clearAssistantAnswer();

 signals:
  void appStateChanged();
  void stepChanged();
  void canContinueChanged();
  void selectedSourcesChanged();
  void selectedContextsChanged();
  void fnKeyTestedChanged();
  void selectedStyleLayoutChanged();
  void recipeTextChanged();
  void assistantThinkingChanged();
  void shownChanged();
  // Each dictated text, taken from AppState as it arrives (and cleared there
  // whether or not a step shows it).
  void dictationArrived(const QString& text);
  // Each assistant answer, as the text a demonstration shows.
  void assistantAnswered(const QString& text);

 private:
  void takeDictation();
  void takeAssistantAnswer();
  void applyShortcutRule();
  void track(const QString& name, const QVariantMap& properties);

  QPointer<core::AppState> appState_;
  OnboardingStep step_ = OnboardingStep::welcome;
  QStringList selectedSources_;
  QStringList selectedContexts_;
  bool fnKeyTested_ = false;
  QString selectedStyleLayout_;
  QString recipeText_;
  bool completed_ = false;
  bool shown_ = true;
  QList<QMetaObject::Connection> stateConnections_;
};

}  // namespace murmurine::onboarding
