#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>

namespace murmurine::ui {

// The outline of the product's drop in a rectangle: pointed at the top
// centre, widest at 62 % of the height, rounded at the bottom; symmetric.
QPainterPath dewbeadPath(const QRectF& rect);

// The part of `path` from fraction `from` to fraction `to` of its length, as
// a polyline; both are clamped to 0..1, and nothing is left when `to` is not
// past `from`.
QPainterPath trimmedPath(const QPainterPath& path, qreal from, qreal to);

// The drop outline stroked (optionally only the part from `trimFrom` to
// `trimTo` of its length). The item reaches `strokeMargin` beyond the drop on
// every side so that strokes are not cut: place it with
// `anchors.margins: -strokeMargin` over the drop's frame.
class DewbeadShape : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor strokeColor MEMBER strokeColor_ NOTIFY appearanceChanged)
  Q_PROPERTY(qreal lineWidth MEMBER lineWidth_ NOTIFY appearanceChanged)
  Q_PROPERTY(bool roundCaps MEMBER roundCaps_ NOTIFY appearanceChanged)
  Q_PROPERTY(qreal trimFrom MEMBER trimFrom_ NOTIFY appearanceChanged)
  Q_PROPERTY(qreal trimTo MEMBER trimTo_ NOTIFY appearanceChanged)
  Q_PROPERTY(qreal strokeMargin READ strokeMargin CONSTANT)

 public:
  explicit DewbeadShape(QQuickItem* parent = nullptr);

  static constexpr qreal strokeMargin() { return 2; }
  void paint(QPainter* painter) override;

 signals:
  void appearanceChanged();

 private:
  QColor strokeColor_ = Qt::white;
  qreal lineWidth_ = 1.5;
  bool roundCaps_ = false;
  qreal trimFrom_ = 0;
  qreal trimTo_ = 1;
};

}  // namespace murmurine::ui
