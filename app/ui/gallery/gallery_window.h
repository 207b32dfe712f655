#pragma once

#include <QImage>
#include <QQuickView>

#include "ui/theme/theme_manager.h"

namespace murmurine::ui {

// A window showing Gallery.qml, the page of every shared control.
class GalleryWindow {
 public:
  GalleryWindow();

  QQuickView& view() { return view_; }
  // Forces the scheme on the shared ThemeManager, shows the window and waits
  // (up to `timeoutMs`) until a frame in that scheme has been drawn; false when
  // the window never drew one or the page failed to load.
  bool showIn(ColorScheme scheme, int timeoutMs = 20000);
  // The window's current content, rendered again.
  QImage grab() { return view_.grabWindow(); }

 private:
  QQuickView view_;
};

}  // namespace murmurine::ui
