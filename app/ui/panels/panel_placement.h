#pragma once

#include <QRect>

class QScreen;
class QWindow;

namespace murmurine::ui {

// The screen the assistant panel and the toast use: the primary screen, else
// the first one; null when there is none.
QScreen* panelScreen();

// A rectangle of `size` centred horizontally on the screen's available area
// (without panels and docks), its top `inset` below the top of that area.
QRect topCenterRect(const QScreen& screen, QSize size, int inset);

// Places `window` horizontally centred on the panel screen, its top 16 below
// the top of the available area. Leaves it where it is without a screen.
void positionAtTopCenter(QWindow& window);

}  // namespace murmurine::ui
