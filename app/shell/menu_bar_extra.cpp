/*
 * Shows the tray icon with its context menu and a small window that a click on the icon opens or
 * closes. window() makes that window on first use, placeWindow() puts it near the icon before each
 * showing, and sinceClosed_ links hiding to the next click, so that toggleWindow() can tell a
 * closing click from an opening one.
 */
#include "menu_bar_extra.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>

namespace murmurine::shell {
namespace {

// Between the window and the icon, or the screen's edge.
constexpr int kGap = 4;
// A click on the icon closes the window within this time of its losing focus.
constexpr qint64 kClosingClickMs = 300;

}  // namespace

MenuBarExtra::MenuBarExtra(QQmlEngine& engine, QMenu& menu, QObject* parent) : QObject(parent), engine_(engine) {
  tray_.setIcon(QIcon(QStringLiteral(":/murmurine/icons/menu-bar-icon.svg")));
  tray_.setToolTip(QStringLiteral("Murmurine"));
  tray_.setContextMenu(&menu);
  connect(&tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) toggleWindow();
  });
  tray_.show();
}

MenuBarExtra::~MenuBarExtra() = default;

QQuickWindow* MenuBarExtra::window() {
  // A failed attempt is remembered too: later calls return null without a new try or another
  // warning.
  if (triedWindow_) return popup_.get();
  triedWindow_ = true;
  QQmlComponent window(&engine_);
  window.setData("import Murmurine\nMenuBarWindow {}\n", QUrl());
  popup_.reset(qobject_cast<QQuickWindow*>(window.create()));
  if (!popup_) {
    qWarning().noquote() << "[Murmurine] The tray's window cannot be made:" << window.errorString();
    return nullptr;
  }
  connect(popup_.get(), &QWindow::visibleChanged, this, [this](bool visible) {
    if (!visible) sinceClosed_.start();
  });
  return popup_.get();
}

void MenuBarExtra::showWindow() {
  if (!window()) return;
  placeWindow();
  popup_->show();
  popup_->raise();
  popup_->requestActivate();
}

void MenuBarExtra::toggleWindow() {
  // If the window was hidden when the click took its focus, it is no longer visible here. A click
  // 100 ms after that is ignored; one after 400 ms opens it again.
  if (popup_ && popup_->isVisible()) {
    popup_->hide();
  } else if (!sinceClosed_.isValid() || sinceClosed_.elapsed() > kClosingClickMs) {
    showWindow();
  }
}

void MenuBarExtra::placeWindow() {
  const QRect icon = tray_.geometry();
  QScreen* screen = icon.isValid() ? QGuiApplication::screenAt(icon.center()) : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize size = popup_->size();
  // The upper right corner serves when the tray does not tell where its icon is.
  QPoint place(area.right() - size.width() - kGap, area.top() + kGap);
  if (icon.isValid()) {
    // Under an icon in the upper half of the screen, above one in the lower.
    const int y = icon.center().y() < area.center().y() ? icon.bottom() + kGap : icon.top() - size.height() - kGap;
    place = {icon.center().x() - size.width() / 2, y};
  }
  // Keeps the window on the screen: with an area from 0 to 1919, a window 300 wide centred on an
  // icon at 1900 would start at 1750 and is moved to 1619.
  place.setX(qBound(area.left(), place.x(), area.right() - size.width()));
  place.setY(qBound(area.top(), place.y(), area.bottom() - size.height()));
  popup_->setPosition(place);
}

}  // namespace murmurine::shell
