#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace murmurine::onboarding {

// The mock applications of the try-styles step, in the chooser's order. The
// raw value is also the name shown.
enum class StyleLayout { mail, note, message };

QString rawValue(StyleLayout layout);
// Exactly "Mail", "Note" or "Message"; nothing for any other text.
std::optional<StyleLayout> styleLayoutFromRaw(const QString& raw);
QString icon(StyleLayout layout);
// One colour for both appearances.
QColor accentColor(StyleLayout layout);

// The layouts for views, as the QML singleton "StyleLayouts": each a map of
// "name", "icon" and "accent".
class StyleLayouts : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

  Q_PROPERTY(QVariantList all READ all CONSTANT)

 public:
  static StyleLayouts* create(QQmlEngine*, QJSEngine*) { return new StyleLayouts; }

  static QVariantList all();
  // The layout whose raw value is `raw`, or an empty map when there is none.
  Q_INVOKABLE static QVariantMap named(const QString& raw);
};

}  // namespace murmurine::onboarding
