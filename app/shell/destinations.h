#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>

#include "core/models/sidebar_item.h"

class QQmlComponent;
class QQmlEngine;
class QJSEngine;

namespace murmurine::shell {

// What each destination of the main window shows: the sidebar row's title,
// symbol and tile colours, and the page, found by its view's type name
// ("DashboardView" for dashboard) so that a page, like the onboarding, slots
// in as soon as the module has it. Main thread only.
class Destinations : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit Destinations(QQmlEngine& engine, QObject* parent = nullptr);
  static Destinations* create(QQmlEngine* engine, QJSEngine*);

  Q_INVOKABLE static QString title(murmurine::core::SidebarItemType::SidebarItem item);
  Q_INVOKABLE static QString icon(murmurine::core::SidebarItemType::SidebarItem item);
  Q_INVOKABLE static QColor gradientStart(murmurine::core::SidebarItemType::SidebarItem item);
  Q_INVOKABLE static QColor gradientEnd(murmurine::core::SidebarItemType::SidebarItem item);
  // "DashboardView", "StatsView", ...
  Q_INVOKABLE static QString pageTypeName(murmurine::core::SidebarItemType::SidebarItem item);
  // The page's component, made once; null while the module has no such type.
  Q_INVOKABLE QQmlComponent* page(murmurine::core::SidebarItemType::SidebarItem item);
  // The first-run onboarding, null while the module has none.
  Q_INVOKABLE QQmlComponent* onboarding();
  // Any view of the module by its type name (the window's screens, the
  // onboarding's steps), made once; null while the module has no such type.
  Q_INVOKABLE QQmlComponent* componentNamed(const QString& typeName);

 private:
  QQmlEngine& engine_;
  QHash<QString, QQmlComponent*> components_;
};

}  // namespace murmurine::shell
