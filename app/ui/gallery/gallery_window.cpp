/*
 * Loads the gallery page once and shows it in a chosen scheme, using a local event loop to wait
 * for a drawn frame.
 */
#include "gallery_window.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace murmurine::ui {

GalleryWindow::GalleryWindow() {
  view_.setTitle(QStringLiteral("Murmurine gallery"));
  view_.setResizeMode(QQuickView::SizeViewToRootObject);
  view_.setSource(QUrl(QStringLiteral("qrc:/murmurine/gallery/Gallery.qml")));
}

bool GalleryWindow::showIn(ColorScheme scheme, int timeoutMs) {
  if (view_.status() != QQuickView::Ready) return false;
  ThemeManager& theme = ThemeManager::shared();
  theme.setAppearanceMode(scheme == ColorScheme::Dark ? AppearanceMode::Dark : AppearanceMode::Light);
  theme.applyAppearance();

  // Wait for a frame drawn after the scheme change, not merely an exposed window.
  QEventLoop loop;
  bool drawn = false;
  QObject::connect(&view_, &QQuickWindow::frameSwapped, &loop, [&] {
    drawn = true;
    loop.quit();
  });
  // Whichever comes first ends the loop, the frame or the timeout; `drawn` tells them apart.
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  view_.show();
  // If the window is already visible, show() draws nothing new, so a frame is requested
  // explicitly.
  view_.update();
  loop.exec();
  return drawn;
}

}  // namespace murmurine::ui
