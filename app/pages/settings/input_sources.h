#pragma once

#include <QtQml/qqmlregistration.h>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

class QProcess;

namespace murmurine::pages {

// One input the sound server can record from: its identifier (the name the
// engine is given) and the text people know it by.
struct InputSource {
  QString id;
  QString name;

  bool operator==(const InputSource&) const = default;
};

// The recording sources in the sound server's JSON list ("pactl --format=json
// list sources"), in its order; the monitors of outputs are left out, and a
// source without a description is named by its identifier. Nothing for a list
// that is not JSON.
QList<InputSource> parsePulseSources(const QByteArray& json);

// The machine's input sources, asked of the sound server when made and again
// on refresh(); empty while it has not answered or when there is none. Main
// thread only.
class InputSources : public QObject {
  Q_OBJECT
  QML_ELEMENT

  // Each source as {id, name}.
  Q_PROPERTY(QVariantList sources READ sources NOTIFY sourcesChanged)

 public:
  explicit InputSources(QObject* parent = nullptr);
  ~InputSources() override;

  QVariantList sources() const;
  Q_INVOKABLE void refresh();

 signals:
  void sourcesChanged();

 private:
  void takeAnswer();

  QProcess* listing_ = nullptr;
  QList<InputSource> sources_;
};

}  // namespace murmurine::pages
