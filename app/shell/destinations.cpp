/*
 * Gives QML the sidebar's titles, icons and colours, taken from the core functions, and compiles
 * views by type name on demand. page() and onboarding() both end in componentNamed(), which keeps
 * its results in components_.
 */
#include "destinations.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace murmurine::shell {

using core::SidebarItem;

Destinations::Destinations(QQmlEngine& engine, QObject* parent) : QObject(parent), engine_(engine) {}

// No parent is set: the QML engine owns a singleton that it obtains this way.
Destinations* Destinations::create(QQmlEngine* engine, QJSEngine*) { return new Destinations(*engine); }

QString Destinations::title(SidebarItem item) { return core::title(item); }

QString Destinations::icon(SidebarItem item) { return core::iconName(item); }

QColor Destinations::gradientStart(SidebarItem item) { return core::gradientStart(item); }

QColor Destinations::gradientEnd(SidebarItem item) { return core::gradientEnd(item); }

QString Destinations::pageTypeName(SidebarItem item) {
  QString name = core::rawValue(item);
  // The raw value must not be empty, since its first character is replaced: "dashboard" becomes
  // "Dashboard", then "DashboardView".
  name[0] = name[0].toUpper();
  return name + QStringLiteral("View");
}

QQmlComponent* Destinations::page(SidebarItem item) { return componentNamed(pageTypeName(item)); }

QQmlComponent* Destinations::onboarding() { return componentNamed(QStringLiteral("OnboardingView")); }

QQmlComponent* Destinations::componentNamed(const QString& typeName) {
  auto found = components_.constFind(typeName);
  if (found != components_.constEnd()) return *found;
  auto* component = new QQmlComponent(&engine_, this);
  QQmlEngine::setObjectOwnership(component, QQmlEngine::CppOwnership);
  component->setData(QStringLiteral("import Murmurine\n%1 {}\n").arg(typeName).toUtf8(), QUrl());
  if (!component->isReady()) {
    // A missing type is a page still to come; anything else is a fault.
    if (!component->errorString().contains(QStringLiteral(" is not a type"))) {
      qWarning().noquote() << "[Murmurine]" << typeName << "cannot be shown:" << component->errorString();
    }
    delete component;
    component = nullptr;
  }
  // A null is stored as well, so a type that failed once is not compiled again while this object
  // lives.
  components_.insert(typeName, component);
  return component;
}

}  // namespace murmurine::shell
