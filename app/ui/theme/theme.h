/*
 * Gives QML one object to read colours and fonts from, without storing a colour in it. Themed
 * getters ask the ThemeManager on each read, while the fixed colours are parsed from their
 * hexadecimal text. When the manager's effective scheme changes, the single schemeChanged signal
 * makes QML read the bound themed properties again, and those reads already see the new scheme. A
 * new themed colour therefore needs a pair, a getter and a property with that NOTIFY signal; a
 * binding to one declared CONSTANT would keep its old colour.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QObject>

#include "ui/theme/theme_manager.h"

// The names are enough here, as create() takes both types by pointer and does not use them.
class QQmlEngine;
class QJSEngine;

namespace murmurine::ui {

// The application's look as views see it: the named colours and light/dark
// pairs of the palette (themed ones follow the effective scheme of the
// ThemeManager and notify when it changes), the translucent blacks, the fonts
// and the one material. Exposed to QML as the singleton "Theme".
class Theme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QColor accent READ accent NOTIFY schemeChanged)
  Q_PROPERTY(QColor magenta READ magenta NOTIFY schemeChanged)
  Q_PROPERTY(QColor teal READ teal NOTIFY schemeChanged)
  Q_PROPERTY(QColor yellow READ yellow NOTIFY schemeChanged)
  Q_PROPERTY(QColor primaryText READ primaryText NOTIFY schemeChanged)
  Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY schemeChanged)
  Q_PROPERTY(QColor tertiaryText READ tertiaryText NOTIFY schemeChanged)
  Q_PROPERTY(QColor outline READ outline NOTIFY schemeChanged)
  Q_PROPERTY(QColor cardBackground READ cardBackground NOTIFY schemeChanged)
  Q_PROPERTY(QColor windowBackground READ windowBackground NOTIFY schemeChanged)
  Q_PROPERTY(QColor subtleFill READ subtleFill NOTIFY schemeChanged)
  Q_PROPERTY(QColor faintFill READ faintFill NOTIFY schemeChanged)
  Q_PROPERTY(QColor inputBackground READ inputBackground NOTIFY schemeChanged)
  Q_PROPERTY(QColor fieldBorder READ fieldBorder NOTIFY schemeChanged)
  Q_PROPERTY(QColor fieldBorderDisabled READ fieldBorderDisabled NOTIFY schemeChanged)
  Q_PROPERTY(QColor defaultButtonBackground READ defaultButtonBackground NOTIFY schemeChanged)
  Q_PROPERTY(QColor defaultButtonLabel READ defaultButtonLabel NOTIFY schemeChanged)
  Q_PROPERTY(QColor secondaryButtonBackground READ secondaryButtonBackground NOTIFY schemeChanged)
  Q_PROPERTY(QColor secondaryButtonLabel READ secondaryButtonLabel NOTIFY schemeChanged)
  Q_PROPERTY(QColor destructiveRed READ destructiveRed NOTIFY schemeChanged)
  Q_PROPERTY(QColor onboardingControl READ onboardingControl NOTIFY schemeChanged)
  Q_PROPERTY(QColor sidebarBackground READ sidebarBackground NOTIFY schemeChanged)
  Q_PROPERTY(QColor sidebarText READ sidebarText NOTIFY schemeChanged)
  Q_PROPERTY(QColor shadow READ shadow NOTIFY schemeChanged)
  Q_PROPERTY(QColor blackOverlay READ blackOverlay NOTIFY schemeChanged)
  Q_PROPERTY(QColor ultraThickMaterial READ ultraThickMaterial NOTIFY schemeChanged)
  Q_PROPERTY(QColor green READ green CONSTANT)
  Q_PROPERTY(QColor panelText READ panelText CONSTANT)
  Q_PROPERTY(QColor panelSecondaryText READ panelSecondaryText CONSTANT)
  Q_PROPERTY(QColor panelTertiaryText READ panelTertiaryText CONSTANT)
  Q_PROPERTY(QColor orange READ orange CONSTANT)
  Q_PROPERTY(QColor red READ red CONSTANT)
  Q_PROPERTY(QColor vividRed READ vividRed CONSTANT)
  Q_PROPERTY(QColor sectionGrey READ sectionGrey CONSTANT)
  Q_PROPERTY(QColor sectionRed READ sectionRed CONSTANT)
  Q_PROPERTY(QColor sectionOrange READ sectionOrange CONSTANT)
  Q_PROPERTY(QColor sectionIndigo READ sectionIndigo CONSTANT)
  Q_PROPERTY(QColor purpleGradientStart READ purpleGradientStart CONSTANT)
  Q_PROPERTY(QColor purpleGradientEnd READ purpleGradientEnd CONSTANT)
  Q_PROPERTY(QColor redGradientStart READ redGradientStart CONSTANT)
  Q_PROPERTY(QColor redGradientEnd READ redGradientEnd CONSTANT)
  Q_PROPERTY(QColor orangeGradientStart READ orangeGradientStart CONSTANT)
  Q_PROPERTY(QColor orangeGradientEnd READ orangeGradientEnd CONSTANT)
  Q_PROPERTY(QColor greyGradientStart READ greyGradientStart CONSTANT)
  Q_PROPERTY(QColor greyGradientEnd READ greyGradientEnd CONSTANT)
  Q_PROPERTY(QColor skyGradientStart READ skyGradientStart CONSTANT)
  Q_PROPERTY(QColor skyGradientEnd READ skyGradientEnd CONSTANT)

 public:
  // The manager is kept by reference and not owned, so it must outlive this object. The shared
  // manager does, as it is never destroyed.
  explicit Theme(ThemeManager& manager, QObject* parent = nullptr);
  // The factory that QML calls for the singleton; without it the engine would need a default
  // constructor, which the manager reference rules out.
  static Theme* create(QQmlEngine*, QJSEngine*);

  // The single-value colours that pages pass by their hexadecimal text.
  Q_INVOKABLE static QColor colorFromHex(const QString& text);
  // The colour `amount` of the way from `from` to `to` (0 to 1), channel by
  // channel: what a view eases through when one state turns into another.
  Q_INVOKABLE static QColor blend(const QColor& from, const QColor& to, qreal amount);
  // The system font at a size in pixels (the design's points) and weight
  // (QFont::Weight, Font.DemiBold in QML); the monospaced design uses the
  // desktop's fixed font, and the rounded design, which the desktop lacks,
  // the system font.
  Q_INVOKABLE static QFont font(qreal size, int weight = QFont::Normal);
  Q_INVOKABLE static QFont monospacedFont(qreal size, int weight = QFont::Normal);
  // Passes straight to font(), so equal arguments give equal fonts. Views that ask for the rounded
  // design by this name would follow if it got a font of its own.
  Q_INVOKABLE static QFont roundedFont(qreal size, int weight = QFont::Normal);

  // Also the Highlight role of the palette that applyAppearance() forces, where the text on it is
  // white in both schemes. Both colours of this pair have to stay readable under white.
  QColor accent() const { return manager_.themedColor(pairs::accent); }
  QColor magenta() const { return manager_.themedColor(pairs::magenta); }
  QColor teal() const { return manager_.themedColor(pairs::teal); }
  QColor yellow() const { return manager_.themedColor(pairs::yellow); }
  // The forced palette uses this pair for three roles: WindowText, Text and ToolTipText. It is
  // therefore read against the window, input and card backgrounds, and a change has to suit all
  // three.
  QColor primaryText() const { return manager_.themedColor(pairs::primaryText); }
  QColor secondaryText() const { return manager_.themedColor(pairs::secondaryText); }
  // Doubles as the placeholder text of the forced palette.
  QColor tertiaryText() const { return manager_.themedColor(pairs::tertiaryText); }
  // Doubles as the Mid role of the forced palette.
  QColor outline() const { return manager_.themedColor(pairs::outline); }
  // Doubles as the tooltip background of the forced palette, under primaryText.
  QColor cardBackground() const { return manager_.themedColor(pairs::cardBackground); }
  // Used in two more places: as the Window role of the forced palette and, with its alpha
  // replaced, as the base of ultraThickMaterial(). While the palette decides for the desktop,
  // prefersDark() judges that Window role by its lightness, so the light colour should stay at 128
  // or above and the dark one below.
  QColor windowBackground() const { return manager_.themedColor(pairs::windowBackground); }
  // Doubles as AlternateBase in the forced palette, next to inputBackground as Base.
  QColor subtleFill() const { return manager_.themedColor(pairs::subtleFill); }
  QColor faintFill() const { return manager_.themedColor(pairs::faintFill); }
  QColor inputBackground() const { return manager_.themedColor(pairs::inputBackground); }
  QColor fieldBorder() const { return manager_.themedColor(pairs::fieldBorder); }
  QColor fieldBorderDisabled() const { return manager_.themedColor(pairs::fieldBorderDisabled); }
  // This and defaultButtonLabel are also Button and ButtonText in the forced palette, so the two
  // pairs have to contrast with each other in both schemes.
  QColor defaultButtonBackground() const { return manager_.themedColor(pairs::defaultButtonBackground); }
  QColor defaultButtonLabel() const { return manager_.themedColor(pairs::defaultButtonLabel); }
  QColor secondaryButtonBackground() const { return manager_.themedColor(pairs::secondaryButtonBackground); }
  QColor secondaryButtonLabel() const { return manager_.themedColor(pairs::secondaryButtonLabel); }
  QColor destructiveRed() const { return manager_.themedColor(pairs::destructiveRed); }
  QColor onboardingControl() const { return manager_.themedColor(pairs::onboardingControl); }
  QColor sidebarBackground() const { return manager_.themedColor(pairs::sidebarBackground); }
  QColor sidebarText() const { return manager_.themedColor(pairs::sidebarText); }
  // Black in both schemes; the opacity alone changes, from 0.1 in light to 0.4 in dark.
  QColor shadow() const { return manager_.themedShadowColor(); }
  // Works like shadow() but with more opacity: 0.12 in light and 0.5 in dark.
  QColor blackOverlay() const { return manager_.themedBlackOverlayColor(); }
  // Behind the sidebar: the window colour, nearly opaque (no blur behind
  // windows on X11).
  QColor ultraThickMaterial() const;

  // From here on the colours have one value for both schemes. They do not touch the manager, which
  // is why they can be static and their properties CONSTANT.
  static QColor green() { return colorFromHex(QStringLiteral("4CAF50")); }
  // Text on the floating panels, whose plate is dark and translucent in both
  // schemes: light enough for 4.5:1 whatever shows through the plate.
  static QColor panelText() { return colorFromHex(QStringLiteral("F3F3F5")); }
  // The middle of three steps, between F3F3F5 and A1A1A6. The tertiary text is the dimmest, so it
  // is the first to lose its contrast if the plate gets lighter.
  static QColor panelSecondaryText() { return colorFromHex(QStringLiteral("AEAEB2")); }
  static QColor panelTertiaryText() { return colorFromHex(QStringLiteral("A1A1A6")); }
  static QColor orange() { return colorFromHex(QStringLiteral("FF9800")); }
  static QColor red() { return colorFromHex(QStringLiteral("EF4444")); }
  // The same value as sectionRed, written out twice; changing one leaves the other as it is. The
  // plain red above is a different colour.
  static QColor vividRed() { return colorFromHex(QStringLiteral("FF453A")); }
  static QColor sectionGrey() { return colorFromHex(QStringLiteral("8E8E93")); }
  static QColor sectionRed() { return colorFromHex(QStringLiteral("FF453A")); }
  // Close to orange but not equal to it: FF9F0A against FF9800.
  static QColor sectionOrange() { return colorFromHex(QStringLiteral("FF9F0A")); }
  // The same value as purpleGradientEnd, so a section in this colour matches the darker end of
  // that gradient.
  static QColor sectionIndigo() { return colorFromHex(QStringLiteral("5E5CE6")); }
  // The gradient colours come in pairs that run from a lighter start to a darker end, here from
  // 7C7AED to 5E5CE6.
  static QColor purpleGradientStart() { return colorFromHex(QStringLiteral("7C7AED")); }
  static QColor purpleGradientEnd() { return colorFromHex(QStringLiteral("5E5CE6")); }
  static QColor redGradientStart() { return colorFromHex(QStringLiteral("F87171")); }
  // The same value as red.
  static QColor redGradientEnd() { return colorFromHex(QStringLiteral("EF4444")); }
  static QColor orangeGradientStart() { return colorFromHex(QStringLiteral("FB923C")); }
  static QColor orangeGradientEnd() { return colorFromHex(QStringLiteral("EA580C")); }
  static QColor greyGradientStart() { return colorFromHex(QStringLiteral("A1A1AA")); }
  static QColor greyGradientEnd() { return colorFromHex(QStringLiteral("71717A")); }
  static QColor skyGradientStart() { return colorFromHex(QStringLiteral("7DD3FC")); }
  static QColor skyGradientEnd() { return colorFromHex(QStringLiteral("0EA5E9")); }

 signals:
  // Emitted through the connection made in the constructor, after the manager has stored its new
  // scheme. A change of mode that leaves the scheme as it was does not emit it.
  void schemeChanged();

 private:
  // Not owned. As a reference it cannot be pointed at another manager later, so the one connection
  // made in the constructor is enough.
  ThemeManager& manager_;
};

}  // namespace murmurine::ui
