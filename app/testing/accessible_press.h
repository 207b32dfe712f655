#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QObject>
#include <QString>

namespace murmurine::testing {

// Runs the Press action of `control` the way the accessibility bridge does
// when a screen reader asks over AT-SPI, and gives the name it is known by;
// empty, with nothing run, when it offers no Press action.
inline QString pressAccessibly(QObject* control) {
  QAccessibleInterface* element = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
  QAccessibleActionInterface* actions = element ? element->actionInterface() : nullptr;
  if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction())) return {};
  actions->doAction(QAccessibleActionInterface::pressAction());
  return element->text(QAccessible::Name);
}

}  // namespace murmurine::testing
