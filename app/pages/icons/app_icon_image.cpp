/*
 * Looks the icon up again whenever the application's id or name changes, keeps the resulting image
 * and draws it on each repaint.
 */
#include "pages/icons/app_icon_image.h"

#include <QPainter>
#include <QPainterPath>

#include "pages/icons/application_icons.h"

namespace murmurine::pages {

AppIconImage::AppIconImage(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void AppIconImage::setApplicationId(const QString& id) {
  if (id == applicationId_) return;
  applicationId_ = id;
  lookUp();
}

void AppIconImage::setApplicationName(const QString& name) {
  if (name == applicationName_) return;
  applicationName_ = name;
  lookUp();
}

void AppIconImage::paint(QPainter* painter) {
  if (icon_.isNull()) return;
  QPainterPath clip;
  clip.addRoundedRect(boundingRect(), 3, 3);
  painter->setClipPath(clip);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  // Fits the whole icon without distortion and centres it: a 64x32 icon in a 20x20 item is drawn
  // 20x10, starting 5 below the top.
  const QSizeF size = QSizeF(icon_.size()).scaled(boundingRect().size(), Qt::KeepAspectRatio);
  const QRectF target(boundingRect().center() - QPointF(size.width(), size.height()) / 2, size);
  painter->drawImage(target, icon_);
}

void AppIconImage::lookUp() {
  // Replaces the old icon even when none is found, and does so before the signal, because
  // `hasIcon` is read again on it.
  icon_ = ApplicationIcons::shared().iconFor(applicationId_, applicationName_).value_or(QImage());
  emit applicationChanged();
  update();
}

}  // namespace murmurine::pages
