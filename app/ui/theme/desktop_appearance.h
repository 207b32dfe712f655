#pragma once

#include <QDBusVariant>
#include <optional>

#include "ui/theme/system_appearance.h"

namespace murmurine::ui {

// The desktop's dark preference: the XDG desktop portal's
// org.freedesktop.appearance color-scheme (1 = prefer dark), read once without
// blocking and then followed through its SettingChanged signal. Until the
// portal has answered, and on desktops without a portal, the lightness of the
// application palette's window colour decides. Main thread only.
class DesktopAppearance : public SystemAppearance {
  Q_OBJECT

 public:
  explicit DesktopAppearance(QObject* parent = nullptr);

  bool prefersDark() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

 private:
  void readColorScheme();
  void takeColorScheme(const QVariant& value);

  std::optional<bool> portalPrefersDark_;
};

}  // namespace murmurine::ui
