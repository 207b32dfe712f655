#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <QVariantMap>

class QQmlEngine;
class QJSEngine;

namespace murmurine::pages {

// The page formatters for views, as the QML singleton "PageFormat", reading
// the clock at each call. An optional number arrives as undefined when absent.
class PageFormat : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static PageFormat* create(QQmlEngine*, QJSEngine*) { return new PageFormat; }

  Q_INVOKABLE static QString formatNumber(qint64 value);
  Q_INVOKABLE static QString formatMoney(double dollars);
  Q_INVOKABLE static QString formatTimeSaved(double seconds);
  Q_INVOKABLE static QString statsDurationText(double seconds);
  Q_INVOKABLE static QString shortRelativeTime(const QDateTime& timestamp);
  Q_INVOKABLE static QString relativeTime(const QDateTime& timestamp);
  Q_INVOKABLE static QString shortDurationText(const QVariant& seconds);
  Q_INVOKABLE static QString formatDuration(const QVariant& seconds);
  Q_INVOKABLE static qint64 wordCount(const QString& text);
  Q_INVOKABLE static QString sessionsSubtitle(qint64 dictationSessions, qint64 assistantRequests);
  Q_INVOKABLE static QString dictationStatusText(bool isRecording, bool isProcessing);
  Q_INVOKABLE static QString dictationOutputText(bool isRecording, bool isProcessing,
                                                 const QString& partialTranscription, const QString& lastTranscription);
  // Today's tip: "icon", "iconColor", "title" and "body".
  Q_INVOKABLE static QVariantMap tipOfTheDay();
};

}  // namespace murmurine::pages
