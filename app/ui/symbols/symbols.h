#pragma once

#include <QtQml/qqmlregistration.h>

#include <QHash>
#include <QObject>
#include <QString>

class QQmlEngine;
class QJSEngine;

namespace murmurine::ui {

// The symbol images of the views, drawn from the Material Icons font of
// Debian's fonts-material-design-icons-iconfont. Views keep the symbol names
// of the design ("mic.fill", "xmark"); this table maps each to a glyph.
// Exposed to QML as the singleton "Symbols"; SymbolImage draws one.
class Symbols : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

 public:
  static Symbols* create(QQmlEngine*, QJSEngine*);

  static QString fontFamily();
  // The glyph codepoint of a symbol name; 0 for a name the table lacks.
  static char32_t codepoint(const QString& name);
  // The glyph as text; empty (and one warning per name) for a name the table lacks.
  Q_INVOKABLE static QString glyph(const QString& name);
  // Every name of the table.
  static QList<QString> names();

 private:
  static const QHash<QString, char32_t>& table();
};

}  // namespace murmurine::ui
