#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariant>

namespace murmurine::core {
class AppState;
}

namespace murmurine::pages {

// What the persona page does with the learned preferences: it asks for the
// list, switches and deletes one by its id. A reload and a switch clear the
// error text first, a delete does not. The list changes only when AppState
// handles the answers, so a switch shows the stored state until then.
class PersonaPageModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(murmurine::core::AppState* appState MEMBER state_ NOTIFY appStateChanged)

 public:
  explicit PersonaPageModel(QObject* parent = nullptr);

  // A row's title: the display name whenever there is one (even empty), else
  // the key. `displayName` is undefined when absent.
  Q_INVOKABLE static QString preferenceTitle(const QVariant& displayName, const QString& key);

  // The page came on screen: asks while signed in and the list is empty.
  Q_INVOKABLE void appear();
  // The refresh button and "Retry".
  Q_INVOKABLE void reload();
  Q_INVOKABLE void setPreferenceEnabled(const QString& id, bool enabled);
  Q_INVOKABLE void removePreference(const QString& id);

 signals:
  void appStateChanged();

 private:
  core::AppState* state_ = nullptr;
};

}  // namespace murmurine::pages
