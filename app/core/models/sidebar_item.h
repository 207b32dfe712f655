#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>
#include <optional>

namespace murmurine::core {

namespace SidebarItemType {
Q_NAMESPACE
QML_NAMED_ELEMENT(SidebarItem)

// The destinations of the main window, in the sidebar's order of all items.
enum class SidebarItem {
  Dashboard,
  Dictation,
  History,
  Stats,
  Dictionary,
  Actions,
  Preferences,
  Settings,
  Help,
  Account
};
Q_ENUM_NS(SidebarItem)
}  // namespace SidebarItemType

using SidebarItemType::SidebarItem;

// The item's identity: "dashboard", "dictation", ...
QString rawValue(SidebarItem item);
// Case-sensitive; nothing for any other text.
std::optional<SidebarItem> sidebarItemFromRawValue(QStringView raw);
QList<SidebarItem> allSidebarItems();

QString title(SidebarItem item);
// The name of the item's symbol image.
QString iconName(SidebarItem item);
// The two colours of the item's icon tile, the same in light and dark.
QColor gradientStart(SidebarItem item);
QColor gradientEnd(SidebarItem item);

}  // namespace murmurine::core
