/*
 * Draws the same text twice at one baseline: first in dim white, then with a pen whose brush is a
 * horizontal gradient, so the band lights glyph pixels and leaves the background alone. A changed
 * text or font recomputes the implicit size and repaints, while a changed band just repaints.
 */
#include "shimmer_glyphs.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace murmurine::ui {

ShimmerGlyphs::ShimmerGlyphs(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  // Writes to the band properties go straight to their members, with no setter to request a
  // repaint, so their shared signal does it.
  connect(this, &ShimmerGlyphs::bandChanged, this, [this] { update(); });
}

void ShimmerGlyphs::setText(const QString& text) {
  if (text_ == text) return;
  text_ = text;
  updateImplicitSize();
  emit textChanged();
}

void ShimmerGlyphs::setFont(const QFont& font) {
  if (font_ == font) return;
  font_ = font;
  updateImplicitSize();
  emit textChanged();
}

void ShimmerGlyphs::updateImplicitSize() {
  const QFontMetricsF metrics(font_);
  setImplicitSize(std::ceil(metrics.horizontalAdvance(text_)), std::ceil(metrics.height()));
  update();
}

void ShimmerGlyphs::paint(QPainter* painter) {
  painter->setRenderHint(QPainter::TextAntialiasing);
  painter->setFont(font_);
  const QPointF baseline(0, QFontMetricsF(font_).ascent());
  painter->setPen(QColor::fromRgbF(1, 1, 1, 0.35));
  painter->drawText(baseline, text_);

  QLinearGradient band(offsetX_, 0, offsetX_ + bandWidth_, 0);
  band.setColorAt(0, Qt::transparent);
  band.setColorAt(0.25, QColor::fromRgbF(1, 1, 1, 0.9));
  band.setColorAt(0.5, Qt::white);
  band.setColorAt(0.75, QColor::fromRgbF(1, 1, 1, 0.9));
  band.setColorAt(1, Qt::transparent);
  painter->setPen(QPen(QBrush(band), 0));
  painter->drawText(baseline, text_);
}

}  // namespace murmurine::ui
