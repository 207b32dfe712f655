/*
 * Runs pactl as a child process and turns its JSON answer into id and name pairs for QML.
 * refresh() starts the process, takeAnswer() parses the output once it finishes, and
 * sourcesChanged() goes out when the list differs from the stored one. listing_ is both the handle
 * of the running process and the mark that a request is under way, so each way a request ends has
 * to clear it.
 */
#include "input_sources.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QVariantMap>

namespace murmurine::pages {

QList<InputSource> parsePulseSources(const QByteArray& json) {
  QList<InputSource> sources;
  for (const QJsonValue& value : QJsonDocument::fromJson(json).array()) {
    // An entry that is no object, such as 7, becomes an empty object here, so it has no name and
    // is skipped below.
    const QJsonObject source = value.toObject();
    const QString id = source.value(QLatin1String("name")).toString();
    // pactl 16 names the monitored sink "monitor_source", later ones
    // "monitor_of_sink".
    const bool isMonitor = !source.value(QLatin1String("monitor_of_sink")).toString().isEmpty() ||
                           !source.value(QLatin1String("monitor_source")).toString().isEmpty();
    if (id.isEmpty() || isMonitor) continue;
    const QString description = source.value(QLatin1String("description")).toString();
    sources.append({id, description.isEmpty() ? id : description});
  }
  return sources;
}

InputSources::InputSources(QObject* parent) : QObject(parent) { refresh(); }

InputSources::~InputSources() {
  if (!listing_) return;
  // A page that goes away does not wait for the answer.
  listing_->disconnect(this);
  // With the signals cut above, the finish that kill() causes cannot call takeAnswer() on an
  // object being destroyed.
  listing_->kill();
  listing_->waitForFinished();
}

QVariantList InputSources::sources() const {
  QVariantList list;
  for (const InputSource& source : sources_) {
    list.append(QVariantMap{{QStringLiteral("id"), source.id}, {QStringLiteral("name"), source.name}});
  }
  return list;
}

void InputSources::refresh() {
  // One request at a time: a call while pactl still runs is dropped, not queued.
  if (listing_) return;
  listing_ = new QProcess(this);
  connect(listing_, &QProcess::finished, this, &InputSources::takeAnswer);
  connect(listing_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    // A crash is also followed by finished(), which leads to takeAnswer(). A process that failed
    // to start never finishes, so listing_ is released here; otherwise the check above would block
    // later refreshes.
    if (error != QProcess::FailedToStart) return;
    qWarning().noquote() << "[Murmurine] The input sources could not be listed:" << listing_->errorString();
    listing_->deleteLater();
    listing_ = nullptr;
  });
  listing_->start(QStringLiteral("pactl"),
                  {QStringLiteral("--format=json"), QStringLiteral("list"), QStringLiteral("sources")});
}

void InputSources::takeAnswer() {
  QList<InputSource> sources = parsePulseSources(listing_->readAllStandardOutput());
  // Deleted later, because this slot runs inside a signal of that very process.
  listing_->deleteLater();
  listing_ = nullptr;
  if (sources == sources_) return;
  sources_ = std::move(sources);
  emit sourcesChanged();
}

}  // namespace murmurine::pages
