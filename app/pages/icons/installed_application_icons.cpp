// The installed applications' icons, from the XDG desktop files.
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QSettings>
#include <QStandardPaths>

#include "pages/icons/application_icons.h"

namespace murmurine::pages {
namespace {

constexpr int kIconPixels = 28;

QImage iconImage(const QString& icon) {
  if (icon.isEmpty()) return {};
  // An absolute path is loaded as a file; other text is looked up as a name in the icon theme.
  // Both can fail, which gives a null image.
  const QIcon found = QFileInfo(icon).isAbsolute() ? QIcon(icon) : QIcon::fromTheme(icon);
  return found.isNull() ? QImage() : found.pixmap(kIconPixels, kIconPixels).toImage();
}

}  // namespace

QList<IconCandidate> installedApplicationIcons() {
  QList<IconCandidate> applications;
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
    const QDir dir(folder);
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.desktop")}, QDir::Files)) {
      QSettings entry(file.filePath(), QSettings::IniFormat);
      entry.beginGroup(QStringLiteral("Desktop Entry"));
      const QImage icon = iconImage(entry.value(QStringLiteral("Icon")).toString());
      // Entries without a usable icon are left out, so a lookup can go on to a later entry with
      // the same identifier.
      if (icon.isNull()) continue;
      const QString name = entry.value(QStringLiteral("Name")).toString();
      // Just the last suffix is cut: "org.kde.kate.desktop" gives "org.kde.kate".
      applications.append({file.completeBaseName(), name, icon});
      const QString windowClass = entry.value(QStringLiteral("StartupWMClass")).toString();
      // A second candidate with the same icon lets a lookup succeed by file name or by window
      // class.
      if (!windowClass.isEmpty()) applications.append({windowClass, name, icon});
    }
  }
  return applications;
}

}  // namespace murmurine::pages
