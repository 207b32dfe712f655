/*
 * Builds the values that Theme computes itself, namely blended colours, fonts and the window
 * material, and passes the manager's scheme signal on as schemeChanged.
 */
#include "ui/theme/theme.h"

#include <QFontDatabase>
#include <QQmlEngine>

#include "ui/theme/color_hex.h"

namespace murmurine::ui {

Theme::Theme(ThemeManager& manager, QObject* parent) : QObject(parent), manager_(manager) {
  connect(&manager_, &ThemeManager::effectiveColorSchemeChanged, this, &Theme::schemeChanged);
}

// The QML engine takes ownership of the object returned here, so each call makes a new Theme over
// the one shared manager.
Theme* Theme::create(QQmlEngine*, QJSEngine*) { return new Theme(ThemeManager::shared()); }

QColor Theme::blend(const QColor& from, const QColor& to, qreal amount) {
  // Going from 0.2 to 0.6 by 0.25 gives 0.3. Alpha is eased the same way, without premultiplying
  // the colours.
  const auto channel = [amount](float a, float b) { return a + (b - a) * float(amount); };
  return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                          channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

QColor Theme::colorFromHex(const QString& text) { return ui::colorFromHex(text); }

QFont Theme::font(qreal size, int weight) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  // Pixel sizes are whole numbers: 12.5 becomes 13.
  font.setPixelSize(qRound(size));
  font.setWeight(QFont::Weight(weight));
  return font;
}

QFont Theme::monospacedFont(qreal size, int weight) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(qRound(size));
  font.setWeight(QFont::Weight(weight));
  return font;
}

QFont Theme::roundedFont(qreal size, int weight) { return font(size, weight); }

QColor Theme::ultraThickMaterial() const {
  QColor material = windowBackground();
  material.setAlphaF(0.97f);
  return material;
}

}  // namespace murmurine::ui
