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

// Another application's window over most of the screen (not all of it: the
// window manager would take an undecorated window of the screen's size for a
// full-screen one and raise it above everything), holding the keyboard focus
// while the panels come and go.
class FocusHolder {
 public:
  bool open() {
    // The window manager of the session may still be starting.
    if (!display.isOpen() || !QTest::qWaitFor([this] { return display.hasWindowManager(); }, 20000)) return false;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window = display.createFocusWindow(screen.adjusted(0, 0, 0, -40), QColor(0xE8, 0xE8, 0xEC),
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

// Every item of a panel's view (the view is no QObject child of the window).
inline QList<QQuickItem*> viewItems(ui::FloatingPanel* panel) {
  QList<QQuickItem*> items;
  for (QQuickItem* view : panel->contentItem()->childItems()) items += view->findChildren<QQuickItem*>() << view;
  return items;
}

// The centre of a named item of a panel's view, in screen coordinates.
inline QPoint screenCentreOf(ui::FloatingPanel* panel, const char* objectName) {
  QQuickItem* item = nullptr;
  for (QQuickItem* candidate : viewItems(panel)) {
    if (candidate->objectName() == QLatin1String(objectName)) item = candidate;
  }
  if (!item || !item->isVisible()) return {-1, -1};
  return item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Whether every content of the panel has faded fully in or out.
inline bool contentSettled(ui::FloatingPanel* panel) {
  for (QQuickItem* item : viewItems(panel)) {
    if (!QByteArray(item->metaObject()->className()).startsWith("FadingSlot")) continue;
    if (item->opacity() != (item->property("shown").toBool() ? 1.0 : 0.0)) return false;
  }
  return true;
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
