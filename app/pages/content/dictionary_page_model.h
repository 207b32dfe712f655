#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

namespace murmurine::core {
class AppState;
}

namespace murmurine::pages {

// What the dictionary page does with the server's vocabulary words and
// replacement rules: it asks, adds and deletes through the engine and clears
// the area's error text first (never before a delete); the lists themselves
// change only when AppState handles the answers. Without an engine the
// requests are dropped and only the error texts are cleared.
class DictionaryPageModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(murmurine::core::AppState* appState MEMBER state_ NOTIFY appStateChanged)
  Q_PROPERTY(Tab selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)

 public:
  enum class Tab { Vocabulary, Replacements };
  Q_ENUM(Tab)

  explicit DictionaryPageModel(QObject* parent = nullptr);

  Tab selectedTab() const { return selectedTab_; }
  void setSelectedTab(Tab tab);

  // Whether the add forms have something to send once trimmed.
  Q_INVOKABLE static bool canAddWord(const QString& word);
  Q_INVOKABLE static bool canAddRule(const QString& match, const QString& replacement);

  // The page came on screen: while signed in, asks for each list that is
  // still empty, the words first.
  Q_INVOKABLE void appear();
  // The header's refresh button: asks again for the selected tab's list.
  Q_INVOKABLE void refresh();
  // The banners' "Retry".
  Q_INVOKABLE void retryVocabulary();
  Q_INVOKABLE void retryRules();
  // Send the trimmed texts; false (and nothing sent) when one is blank.
  Q_INVOKABLE bool addWord(const QString& word);
  Q_INVOKABLE bool addRule(const QString& match, const QString& replacement);
  Q_INVOKABLE void deleteWord(const QString& id);
  Q_INVOKABLE void deleteRule(const QString& id);

 signals:
  void appStateChanged();
  void selectedTabChanged();

 private:
  core::AppState* state_ = nullptr;
  Tab selectedTab_ = Tab::Vocabulary;
};

}  // namespace murmurine::pages
