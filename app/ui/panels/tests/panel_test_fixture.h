#pragma once

#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>
#include <QTest>

#include "core/models/assistant_response.h"
#include "ui/panels/floating_panel.h"
#include "ui/panels/panel_placement.h"
#include "x11_test_display.h"

namespace murmurine::testing {

// Another application's window covering the screen and holding the keyboard
// focus while the panels come and go.
class FocusHolder {
 public:
  bool open() {
    // The window manager of the session may still be starting.
    if (!display.isOpen() || !QTest::qWaitFor([this] { return display.hasWindowManager(); }, 20000)) return false;
    window = display.createFocusWindow(QGuiApplication::primaryScreen()->geometry(), QColor(0xE8, 0xE8, 0xEC),
                                       QStringLiteral("Focus holder"));
    for (int attempt = 0; attempt < 10; ++attempt) {
      if (QTest::qWaitFor([this] { return hasFocus(); }, 2000)) return true;
      display.requestActivation(window);
    }
    return false;
  }
  ~FocusHolder() {
    if (window) display.destroyWindow(window);
  }
  // Still active and focused.
  bool hasFocus() { return display.activeWindow() == window && display.inputFocus() == window; }

  X11TestDisplay display;
  X11TestDisplay::WindowId window = 0;
};

inline X11TestDisplay::WindowId windowOf(const QWindow* panel) { return panel ? panel->winId() : 0; }

// Where the rectangle of `size` belongs: centred on the primary screen's
// available area, `inset` below its top.
inline QRect expectedTopCenter(QSize size, int inset) {
  return ui::topCenterRect(*QGuiApplication::primaryScreen(), size, inset);
}

// The centre of a named item of a panel's view, in screen coordinates.
inline QPoint screenCentreOf(ui::FloatingPanel* panel, const char* objectName) {
  QQuickItem* item = nullptr;
  for (QQuickItem* view : panel->contentItem()->childItems()) {
    if (!item) item = view->findChild<QQuickItem*>(QLatin1String(objectName));
  }
  if (!item || !item->isVisible()) return {-1, -1};
  return item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Answers of each kind the card shows.
inline core::AssistantResponse displayAnswer(const QString& text, std::optional<QString> requestId = "req-7") {
  return core::AssistantResponse{"display", requestId, core::AssistantDisplayContent{text}};
}
inline core::AssistantResponse injectAnswer() {
  return core::AssistantResponse{"inject", "req-8", std::nullopt,
                                 "Dear Ann,\nthe report is attached; the figures for March follow on Monday."};
}
inline core::AssistantResponse preferenceAnswer() {
  return core::AssistantResponse{"preference", "req-9", std::nullopt, std::nullopt,
                                 core::AssistantPreferencePayload{"greeting", "Hi there"}};
}

}  // namespace murmurine::testing
