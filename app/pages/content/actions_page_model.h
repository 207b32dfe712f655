#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace murmurine::core {
class AppState;
}

namespace murmurine::pages {

// What the actions page does with the server's voice actions: it asks for the
// list and sends a switch's new state, clearing the error text first. The
// list changes only when AppState handles the answer (after an accepted
// switch the engine fetches the whole list again), so a switch keeps showing
// the stored state until then.
class ActionsPageModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(murmurine::core::AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
  // The list is empty, no error is shown, and an answer is awaited: a
  // request went out (an engine and a signed-in key) and neither a list nor
  // an error came back. An empty answer, or no request, is not loading.
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

 public:
  explicit ActionsPageModel(QObject* parent = nullptr);

  core::AppState* appState() const { return state_; }
  void setAppState(core::AppState* state);
  bool isLoading() const;

  // "doc.on.clipboard" for the clipboard action, "bolt.circle" for others.
  Q_INVOKABLE static QString commandIcon(const QString& actionId);
  // The phrase badge: the trigger phrase (the name when there is none) in
  // straight double quotes. `triggerPhrase` is undefined when absent.
  Q_INVOKABLE static QString commandPhrase(const QVariant& triggerPhrase, const QString& name);

  // The page came on screen: asks while signed in and the list is empty.
  Q_INVOKABLE void appear();
  // The refresh button and "Retry".
  Q_INVOKABLE void reload();
  Q_INVOKABLE void setActionEnabled(const QString& actionId, bool enabled);

 signals:
  void appStateChanged();
  void isLoadingChanged();

 private:
  // Marks an answer as awaited when the request can have gone out.
  void expectAnswer();
  void answerCame();

  QPointer<core::AppState> state_;
  bool awaiting_ = false;
};

}  // namespace murmurine::pages
