#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

class QQmlEngine;
class QJSEngine;

namespace murmurine::ui {

// Replaces whatever the clipboard (the X11 CLIPBOARD selection) holds with one
// plain-text item, even an empty one. The process owns the selection from then
// on and serves it while it runs.
void copyToPasteboard(const QString& text);

// copyToPasteboard for views, as the QML singleton "Pasteboard".
class Pasteboard : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static Pasteboard* create(QQmlEngine*, QJSEngine*) { return new Pasteboard; }
  Q_INVOKABLE static void copyToPasteboard(const QString& text) { ui::copyToPasteboard(text); }
};

}  // namespace murmurine::ui
