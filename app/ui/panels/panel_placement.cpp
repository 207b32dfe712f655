/*
 * Computes where top-centre panels go, working in the screen's available area so that docks are
 * not covered.
 */
#include "panel_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace murmurine::ui {

QScreen* panelScreen() {
  if (QScreen* primary = QGuiApplication::primaryScreen()) return primary;
  const QList<QScreen*> screens = QGuiApplication::screens();
  return screens.isEmpty() ? nullptr : screens.first();
}

QRect topCenterRect(const QScreen& screen, QSize size, int inset) {
  const QRect area = screen.availableGeometry();
  const qreal midX = area.x() + area.width() / 2.0;
  // On an area 1920 wide starting at x 0, a 360 wide panel gets 960 - 180 = 780 as its left edge.
  return QRect(QPoint(qRound(midX - size.width() / 2.0), area.y() + inset), size);
}

void positionAtTopCenter(QWindow& window) {
  if (QScreen* screen = panelScreen()) window.setPosition(topCenterRect(*screen, window.size(), 16).topLeft());
}

}  // namespace murmurine::ui
