/*
 * Builds the drop as a closed path of four Bézier curves and strokes it, either whole or as a
 * polyline cut out by length. A change to a property emits appearanceChanged, which schedules a
 * repaint, and paint() then builds the path afresh from the item's size.
 */
#include "dewbead_shape.h"

#include <QPainter>
#include <algorithm>

namespace murmurine::ui {
namespace {

// Polyline points per whole outline; the drop is at most a few dozen pixels.
constexpr int kSamples = 96;

}  // namespace

QPainterPath dewbeadPath(const QRectF& rect) {
  const qreal w = rect.width();
  const qreal h = rect.height();
  auto at = [&](qreal x, qreal y) { return QPointF(rect.x() + x, rect.y() + y); };
  QPainterPath path(at(0.5 * w, 0));
  path.cubicTo(at(0.5 * w, 0.18 * h), at(0, 0.42 * h), at(0, 0.62 * h));
  path.cubicTo(at(0, 0.85 * h), at(0.15 * w, h), at(0.5 * w, h));
  path.cubicTo(at(0.85 * w, h), at(w, 0.85 * h), at(w, 0.62 * h));
  path.cubicTo(at(w, 0.42 * h), at(0.5 * w, 0.18 * h), at(0.5 * w, 0));
  path.closeSubpath();
  return path;
}

QPainterPath trimmedPath(const QPainterPath& path, qreal from, qreal to) {
  from = std::clamp<qreal>(from, 0, 1);
  to = std::clamp<qreal>(to, 0, 1);
  QPainterPath trimmed;
  if (to <= from) return trimmed;
  const qreal length = path.length();
  // A quarter of the outline takes 24 steps and so 25 points; a tiny part still gets one step.
  const int steps = std::max(1, int(std::ceil((to - from) * kSamples)));
  for (int step = 0; step <= steps; ++step) {
    const qreal fraction = from + (to - from) * step / steps;
    // A percentage in QPainterPath does not grow evenly with length along a curve, so the length
    // is converted first; otherwise the points would bunch up.
    const QPointF point = path.pointAtPercent(path.percentAtLength(fraction * length));
    if (step == 0) {
      trimmed.moveTo(point);
    } else {
      trimmed.lineTo(point);
    }
  }
  return trimmed;
}

DewbeadShape::DewbeadShape(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  connect(this, &DewbeadShape::appearanceChanged, this, [this] { update(); });
}

void DewbeadShape::paint(QPainter* painter) {
  const qreal margin = strokeMargin();
  const QPainterPath outline = dewbeadPath(boundingRect().adjusted(margin, margin, -margin, -margin));
  // The whole outline is drawn as the closed path, which joins at the tip; a polyline would end
  // there in two caps.
  const bool whole = trimFrom_ <= 0 && trimTo_ >= 1;
  QPen pen(strokeColor_, lineWidth_, Qt::SolidLine, roundCaps_ ? Qt::RoundCap : Qt::FlatCap, Qt::MiterJoin);
  pen.setMiterLimit(10);
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(pen);
  painter->drawPath(whole ? outline : trimmedPath(outline, trimFrom_, trimTo_));
}

}  // namespace murmurine::ui
