/*
 * Computes control colours from a style or state flags each time QML reads them; nothing is
 * cached, so a scheme change only has to emit `changed` for bindings to fetch new values. The
 * subclasses put their overrides or special cases first and fall back to the shared style table.
 */
#include "ui/controls/control_colors.h"

#include "ui/theme/theme_manager.h"

namespace murmurine::ui {
namespace {

// StyledFaceColors switches on AppButtonStyle for both enums. Destructive is the last shared value
// (4), so adding a style before it in only one enum stops the build.
static_assert(int(AppMenuButtonStyle::Destructive) == int(AppButtonStyle::Destructive),
              "menu-button styles share the button styles' numbers");

QColor themed(ColorPair pair) { return ThemeManager::shared().themedColor(pair); }

QColor withAlpha(QColor color, float alpha) {
  color.setAlphaF(alpha);
  return color;
}

}  // namespace

ControlColors::ControlColors(QObject* parent) : QObject(parent) {
  connect(&ThemeManager::shared(), &ThemeManager::effectiveColorSchemeChanged, this, &ControlColors::changed);
}

QColor StyledFaceColors::labelColor() const {
  switch (style_) {
    case AppButtonStyle::Colored:
    case AppButtonStyle::Primary:
      return Qt::white;
    case AppButtonStyle::Secondary:
      return themed(pairs::secondaryButtonLabel);
    case AppButtonStyle::Destructive:
      return themed(pairs::destructiveRed);
    case AppButtonStyle::Borderless:
      return themed(pairs::accent);
    default:
      return themed(pairs::defaultButtonLabel);
  }
}

QColor StyledFaceColors::plateColor() const {
  switch (style_) {
    case AppButtonStyle::Colored:
      return color_;
    case AppButtonStyle::Primary:
      return themed(pairs::accent);
    case AppButtonStyle::Secondary:
      return themed(pairs::secondaryButtonBackground);
    case AppButtonStyle::Destructive:
      // The label is the same red at full strength, so the plate is thinned to 23% opacity to keep
      // the text readable.
      return withAlpha(themed(pairs::destructiveRed), 0.23f);
    case AppButtonStyle::Borderless:
      return Qt::transparent;
    default:
      return themed(pairs::defaultButtonBackground);
  }
}

QColor AppButtonColors::labelColor() const {
  // An unset override is an invalid QColor, which is how "no override" is told from black.
  if (labelColorOverride_.isValid()) return labelColorOverride_;
  return style_ == AppButtonStyle::Colored ? color_ : StyledFaceColors::labelColor();
}

QColor AppButtonColors::plateColor() const {
  return backgroundColorOverride_.isValid() ? backgroundColorOverride_ : StyledFaceColors::plateColor();
}

QColor AppDropdownRowColors::textColor() const {
  // Locked wins over destructive: an entry that is both shows grey, not red.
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
