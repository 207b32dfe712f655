/*
 * Turns the chosen mode and the desktop's preference into one stored scheme, from which the colour
 * helpers pick. The constructor loads the mode and resolves it; setAppearanceMode() and, in auto
 * mode, the desktop's changed() signal resolve it again through updateEffectiveColorScheme(),
 * which announces real changes only. The application palette is a separate step: applyAppearance()
 * builds it from the scheme stored at that moment, so it has to be called after the mode is set.
 */
#include "ui/theme/theme_manager.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>

#include "ui/theme/color_hex.h"
#include "ui/theme/desktop_appearance.h"

namespace murmurine::ui {
namespace {

QPalette forcedPalette(const ThemeManager& theme) {
  const auto color = [&theme](ColorPair pair) { return theme.themedColor(pair); };
  // setColor() without a colour group sets the active, inactive and disabled groups alike, so
  // disabled controls get the same colours here.
  QPalette palette;
  palette.setColor(QPalette::Window, color(pairs::windowBackground));
  palette.setColor(QPalette::WindowText, color(pairs::primaryText));
  palette.setColor(QPalette::Base, color(pairs::inputBackground));
  palette.setColor(QPalette::AlternateBase, color(pairs::subtleFill));
  palette.setColor(QPalette::Text, color(pairs::primaryText));
  palette.setColor(QPalette::PlaceholderText, color(pairs::tertiaryText));
  palette.setColor(QPalette::Button, color(pairs::defaultButtonBackground));
  palette.setColor(QPalette::ButtonText, color(pairs::defaultButtonLabel));
  palette.setColor(QPalette::Mid, color(pairs::outline));
  palette.setColor(QPalette::Highlight, color(pairs::accent));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::ToolTipBase, color(pairs::cardBackground));
  palette.setColor(QPalette::ToolTipText, color(pairs::primaryText));
  return palette;
}

}  // namespace

QString ThemeManager::rawText(AppearanceMode mode) {
  switch (mode) {
    case AppearanceMode::Light:
      return QStringLiteral("light");
    case AppearanceMode::Dark:
      return QStringLiteral("dark");
    case AppearanceMode::Auto:
      break;
  }
  return QStringLiteral("auto");
}

std::optional<AppearanceMode> ThemeManager::appearanceModeFromText(QStringView text) {
  for (AppearanceMode mode : {AppearanceMode::Light, AppearanceMode::Dark, AppearanceMode::Auto}) {
    if (text == rawText(mode)) return mode;
  }
  return std::nullopt;
}

ThemeManager::ThemeManager(SystemAppearance* system, QSettings* userDefaults, QObject* parent)
    : QObject(parent), system_(system), userDefaults_(userDefaults) {
  const QString stored = userDefaults_->value(kAppearanceModeKey.toString(), rawText(AppearanceMode::Auto)).toString();
  appearanceMode_ = appearanceModeFromText(stored).value_or(AppearanceMode::Auto);
  // Assigned directly, without a signal, as nothing can be connected to the object yet.
  effectiveColorScheme_ = resolveColorScheme(appearanceMode_);
  observeSystemAppearance();
}

ThemeManager& ThemeManager::shared() {
  static ThemeManager* const instance = [] {
    auto* userDefaults = new QSettings(QStringLiteral("Murmurine"), QStringLiteral("Murmurine"));
    return new ThemeManager(new DesktopAppearance, userDefaults);
  }();
  return *instance;
}

ThemeManager* ThemeManager::create(QQmlEngine*, QJSEngine*) {
  ThemeManager* manager = &shared();
  // Keeps the engine from deleting the shared instance, which C++ code goes on using after the
  // engine is gone.
  QQmlEngine::setObjectOwnership(manager, QQmlEngine::CppOwnership);
  return manager;
}

void ThemeManager::setAppearanceMode(AppearanceMode mode) {
  // Compared before the assignment below, which would make the two equal.
  const bool changed = mode != appearanceMode_;
  appearanceMode_ = mode;
  userDefaults_->setValue(kAppearanceModeKey.toString(), rawText(mode));
  updateEffectiveColorScheme();
  // Emitted last, so a listener that reads the scheme finds it already resolved for the new mode.
  if (changed) emit appearanceModeChanged();
}

void ThemeManager::updateEffectiveColorScheme() {
  const ColorScheme scheme = resolveColorScheme(appearanceMode_);
  // Going from light to auto on a light desktop ends here: the mode has changed, the scheme has
  // not.
  if (scheme == effectiveColorScheme_) return;
  effectiveColorScheme_ = scheme;
  emit effectiveColorSchemeChanged();
}

void ThemeManager::applyAppearance() {
  if (!qGuiApp) return;
  // An empty palette gives the desktop's colours back. Without a portal value, auto was resolved
  // while the forced palette was still set; the palette change event sent from here makes
  // DesktopAppearance emit changed(), and the scheme is resolved again from the restored window
  // colour.
  QGuiApplication::setPalette(appearanceMode_ == AppearanceMode::Auto ? QPalette() : forcedPalette(*this));
}

ThemeManager::ColorScheme ThemeManager::resolveColorScheme(AppearanceMode mode) const {
  switch (mode) {
    case AppearanceMode::Light:
      return ColorScheme::Light;
    case AppearanceMode::Dark:
      return ColorScheme::Dark;
    case AppearanceMode::Auto:
      break;
  }
  return system_->prefersDark() ? ColorScheme::Dark : ColorScheme::Light;
}

void ThemeManager::observeSystemAppearance() {
  // Re-resolved on a later turn of the event loop, as the desktop may report
  // several changes at once.
  connect(
      system_, &SystemAppearance::changed, this,
      [this] {
        // The mode is checked when the queued call runs, so a switch to light or dark made in the
        // meantime is respected.
        if (appearanceMode_ == AppearanceMode::Auto) updateEffectiveColorScheme();
      },
      Qt::QueuedConnection);
}

QColor ThemeManager::themedColor(QStringView light, QStringView dark) const {
  return colorFromHex(isDark() ? dark : light);
}

QColor ThemeManager::themedShadowColor() const {
  QColor shadow(Qt::black);
  shadow.setAlphaF(isDark() ? 0.4f : 0.1f);
  return shadow;
}

QColor ThemeManager::themedBlackOverlayColor() const {
  // Both texts are black, so the scheme shows in the alpha alone.
  QColor overlay = themedColor(u"000000", u"000000");
  overlay.setAlphaF(isDark() ? 0.5f : 0.12f);
  return overlay;
}

QColor themedColor(QStringView light, QStringView dark) { return ThemeManager::shared().themedColor(light, dark); }
QColor themedShadowColor() { return ThemeManager::shared().themedShadowColor(); }
QColor themedBlackOverlayColor() { return ThemeManager::shared().themedBlackOverlayColor(); }

}  // namespace murmurine::ui
