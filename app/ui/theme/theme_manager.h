#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QSettings>
#include <optional>

#include "ui/theme/color_pairs.h"
#include "ui/theme/system_appearance.h"

class QQmlEngine;
class QJSEngine;

namespace murmurine::ui {

// Keeps the appearance the user chose (light, dark or follow the desktop),
// stores it in the user default "appearanceMode", and resolves it to the
// effective colour scheme that every themed colour reads. Main thread only.
// The application uses the one shared instance; tests build their own with a
// fake SystemAppearance and a private QSettings file.
class ThemeManager : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
  Q_PROPERTY(AppearanceMode appearanceMode READ appearanceMode WRITE setAppearanceMode NOTIFY appearanceModeChanged)
  Q_PROPERTY(ColorScheme effectiveColorScheme READ effectiveColorScheme NOTIFY effectiveColorSchemeChanged)
  Q_PROPERTY(bool isDark READ isDark NOTIFY effectiveColorSchemeChanged)

 public:
  enum class AppearanceMode { Light, Dark, Auto };
  Q_ENUM(AppearanceMode)
  enum class ColorScheme { Light, Dark };
  Q_ENUM(ColorScheme)

  static constexpr QStringView kAppearanceModeKey = u"appearanceMode";

  // The raw texts "light", "dark" and "auto", shared with the engine settings.
  static QString rawText(AppearanceMode mode);
  // Only the three exact raw texts make a mode.
  static std::optional<AppearanceMode> appearanceModeFromText(QStringView text);

  // Reads the stored mode (missing or unknown: auto) without writing it back.
  // Neither pointer is owned; both must outlive the manager.
  ThemeManager(SystemAppearance* system, QSettings* userDefaults, QObject* parent = nullptr);

  // The application's manager: created on first use with the desktop's
  // appearance and the user defaults of organisation and application
  // "Murmurine", never destroyed.
  static ThemeManager& shared();
  static ThemeManager* create(QQmlEngine*, QJSEngine*);

  AppearanceMode appearanceMode() const { return appearanceMode_; }
  // Stores the raw text (even when the mode is unchanged) and resolves the
  // scheme again. The application palette follows only on applyAppearance().
  void setAppearanceMode(AppearanceMode mode);

  ColorScheme effectiveColorScheme() const { return effectiveColorScheme_; }
  bool isDark() const { return effectiveColorScheme_ == ColorScheme::Dark; }

  // Resolves the current mode; publishes the scheme only when it differs.
  Q_INVOKABLE void updateEffectiveColorScheme();
  // Sets the application palette from the mode: forced light or dark colours,
  // or the desktop's own palette for auto.
  Q_INVOKABLE void applyAppearance();

  QColor themedColor(QStringView light, QStringView dark) const;
  QColor themedColor(ColorPair pair) const { return themedColor(pair.light, pair.dark); }
  QColor themedShadowColor() const;
  QColor themedBlackOverlayColor() const;

 signals:
  void appearanceModeChanged();
  void effectiveColorSchemeChanged();

 private:
  ColorScheme resolveColorScheme(AppearanceMode mode) const;
  void observeSystemAppearance();

  SystemAppearance* system_;
  QSettings* userDefaults_;
  AppearanceMode appearanceMode_;
  ColorScheme effectiveColorScheme_;
};

using AppearanceMode = ThemeManager::AppearanceMode;
using ColorScheme = ThemeManager::ColorScheme;

// Colour helpers of the shared manager, read at the moment of the call.
QColor themedColor(QStringView light, QStringView dark);
QColor themedShadowColor();
QColor themedBlackOverlayColor();

}  // namespace murmurine::ui
