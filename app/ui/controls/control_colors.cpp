#include "ui/controls/control_colors.h"

#include "ui/theme/theme_manager.h"

namespace murmurine::ui {
namespace {

static_assert(int(AppMenuButtonStyle::Destructive) == int(AppButtonStyle::Destructive),
              "menu-button styles share the button styles' numbers");

QColor themed(ColorPair pair) { return ThemeManager::shared().themedColor(pair); }

QColor withAlpha(QColor color, float alpha) {
  color.setAlphaF(alpha);
  return color;
}

// The plate of a button or menu-button face.
QColor stylePlate(int style, const QColor& colored) {
  switch (style) {
    case AppButtonStyle::Colored:
      return colored;
    case AppButtonStyle::Primary:
      return themed(pairs::accent);
    case AppButtonStyle::Secondary:
      return themed(pairs::secondaryButtonBackground);
    case AppButtonStyle::Destructive:
      return withAlpha(themed(pairs::destructiveRed), 0.23f);
    case AppButtonStyle::Borderless:
      return Qt::transparent;
    default:
      return themed(pairs::defaultButtonBackground);
  }
}

// The label of a button or menu-button face, Colored and Borderless aside.
QColor styleLabel(int style) {
  switch (style) {
    case AppButtonStyle::Primary:
      return Qt::white;
    case AppButtonStyle::Secondary:
      return themed(pairs::secondaryButtonLabel);
    case AppButtonStyle::Destructive:
      return themed(pairs::destructiveRed);
    default:
      return themed(pairs::defaultButtonLabel);
  }
}

}  // namespace

ControlColors::ControlColors(QObject* parent) : QObject(parent) {
  connect(&ThemeManager::shared(), &ThemeManager::effectiveColorSchemeChanged, this, &ControlColors::changed);
}

QColor AppButtonColors::labelColor() const {
  if (labelColorOverride_.isValid()) return labelColorOverride_;
  if (style_ == AppButtonStyle::Colored) return color_;
  if (style_ == AppButtonStyle::Borderless) return themed(pairs::accent);
  return styleLabel(style_);
}

QColor AppButtonColors::plateColor() const {
  if (backgroundColorOverride_.isValid()) return backgroundColorOverride_;
  return stylePlate(style_, color_);
}

QColor AppMenuButtonColors::labelColor() const {
  return style_ == AppMenuButtonStyle::Colored ? QColor(Qt::white) : styleLabel(style_);
}

QColor AppMenuButtonColors::plateColor() const { return stylePlate(style_, color_); }

QColor AppDropdownRowColors::textColor() const {
  if (isLocked_) return themed(pairs::tertiaryText);
  if (isDestructive_) return themed(pairs::destructiveRed);
  return themed(pairs::primaryText);
}

QColor AppTextFieldColors::borderColor() const {
  if (isDisabled_) return themed(pairs::fieldBorderDisabled);
  if (isFocused_) return themed(pairs::accent);
  return themed(pairs::fieldBorder);
}

}  // namespace murmurine::ui
