#pragma once

#include <QtQml/qqmlregistration.h>

#include <QFont>
#include <QQuickPaintedItem>

namespace murmurine::ui {

// A label drawn dim white, with a bright band lighting only its glyphs: the
// band is `bandWidth` wide, its left edge at `offsetX`, bright in the middle
// and fading to nothing at both edges.
class ShimmerGlyphs : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY textChanged)
  Q_PROPERTY(qreal offsetX MEMBER offsetX_ NOTIFY bandChanged)
  Q_PROPERTY(qreal bandWidth MEMBER bandWidth_ NOTIFY bandChanged)

 public:
  explicit ShimmerGlyphs(QQuickItem* parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString& text);
  QFont font() const { return font_; }
  void setFont(const QFont& font);
  void paint(QPainter* painter) override;

 signals:
  void textChanged();
  void bandChanged();

 private:
  void updateImplicitSize();

  QString text_;
  QFont font_;
  qreal offsetX_ = -200;
  qreal bandWidth_ = 0;
};

}  // namespace murmurine::ui
