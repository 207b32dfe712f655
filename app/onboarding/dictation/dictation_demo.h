#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

class QQmlEngine;
class QJSEngine;

namespace murmurine::onboarding {

// What the mock editors do with a dictated text: appended after what the
// editor holds, one space between (whatever the old text ends with), none
// before the first.
QString appendTranscription(const QString& editorText, const QString& dictated);
// The chat message that a send makes of the input field: the text without
// white space at its ends; empty means nothing is sent.
QString messageToSend(const QString& fieldText);

// The two rules for views, as the QML singleton "DictationDemo".
class DictationDemo : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static DictationDemo* create(QQmlEngine*, QJSEngine*) { return new DictationDemo; }

  Q_INVOKABLE static QString appendTranscription(const QString& editorText, const QString& dictated) {
    return onboarding::appendTranscription(editorText, dictated);
  }
  Q_INVOKABLE static QString messageToSend(const QString& fieldText) { return onboarding::messageToSend(fieldText); }
};

}  // namespace murmurine::onboarding
