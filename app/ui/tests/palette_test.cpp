/*
 * Switches the process-wide ThemeManager between light and dark and compares the colours that
 * Theme and the control colour objects then return with hex texts written out here. Because the
 * expected values are literals, a changed palette constant makes its row fail. The manager
 * outlives each test, so init() sets the starting scheme again before each row. A typical test
 * sets the scheme, builds a fresh object, sets its inputs as Qt properties by name and reads the
 * resulting colour. The last two tests cover blending and fonts, which take all their inputs as
 * arguments.
 */
#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "ui/controls/control_colors.h"
#include "ui/theme/theme.h"

using namespace murmurine::ui;

namespace {

// Picks a fixed mode rather than auto, so the desktop's own preference cannot affect the result.
void useScheme(ColorScheme scheme) {
  ThemeManager::shared().setAppearanceMode(scheme == ColorScheme::Dark ? AppearanceMode::Dark : AppearanceMode::Light);
}

QColor hex(const char* text) { return Theme::colorFromHex(QString::fromLatin1(text)); }

QColor withAlpha(QColor color, float alpha) {
  color.setAlphaF(alpha);
  return color;
}

}  // namespace

// The palette and the colour rules of the controls, each in the light and the
// dark scheme of the shared ThemeManager.
class PaletteTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each data row as well as before each plain test. Without it, a row
  // that ended in dark would make the next row's light reading fail.
  void init() { useScheme(ColorScheme::Light); }

  void themedPairsFollowTheScheme_data() {
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("light");
    QTest::addColumn<QString>("dark");
    // Each row holds the property name, the light text and the dark text. Eight-digit texts carry
    // alpha in the first two digits: shadow is black with alpha 0x1A = 26 in light and 0x66 = 102
    // in dark.
    const char* rows[][3] = {
        {"accent", "0088FF", "0091FF"},
        {"magenta", "CB30E0", "DB34F2"},
        {"teal", "00C3D0", "00D2E0"},
        {"yellow", "FFCC00", "FFD600"},
        {"primaryText", "000000", "F3F3F5"},
        {"secondaryText", "6E6E73", "9B9BA1"},
        {"tertiaryText", "8E8E93", "8E8E93"},
        {"outline", "E5E5E7", "5A5A60"},
        {"cardBackground", "F7F7F7", "282725"},
        {"windowBackground", "FFFFFF", "21201E"},
        {"subtleFill", "F5F5F7", "3B3B41"},
        {"faintFill", "C6C6C8", "38383A"},
        {"inputBackground", "FFFFFF", "2C2C2E"},
        {"fieldBorder", "C6C6C8", "5A5A60"},
        {"fieldBorderDisabled", "E5E5EA", "3A3A3C"},
        {"defaultButtonBackground", "ECECEC", "31302F"},
        {"defaultButtonLabel", "242424", "DFDFDF"},
        {"secondaryButtonBackground", "E6E6E6", "141414"},
        {"secondaryButtonLabel", "1A1A1A", "F5F5F5"},
        {"destructiveRed", "FF383C", "FF4245"},
        {"onboardingControl", "E5E5E7", "4A4A4F"},
        {"sidebarBackground", "F5F5F7", "1E1E22"},
        {"sidebarText", "000000", "F4F4F4"},
        {"shadow", "1A000000", "66000000"},
        {"blackOverlay", "1F000000", "80000000"},
        // Fixed colours, the same in both schemes.
        {"green", "4CAF50", "4CAF50"},
        {"panelText", "F3F3F5", "F3F3F5"},
        {"panelSecondaryText", "AEAEB2", "AEAEB2"},
        {"panelTertiaryText", "A1A1A6", "A1A1A6"},
        {"orange", "FF9800", "FF9800"},
        {"red", "EF4444", "EF4444"},
        {"vividRed", "FF453A", "FF453A"},
        {"sectionGrey", "8E8E93", "8E8E93"},
        {"sectionRed", "FF453A", "FF453A"},
        {"sectionOrange", "FF9F0A", "FF9F0A"},
        {"sectionIndigo", "5E5CE6", "5E5CE6"},
        {"purpleGradientStart", "7C7AED", "7C7AED"},
        {"purpleGradientEnd", "5E5CE6", "5E5CE6"},
        {"redGradientStart", "F87171", "F87171"},
        {"redGradientEnd", "EF4444", "EF4444"},
        {"orangeGradientStart", "FB923C", "FB923C"},
        {"orangeGradientEnd", "EA580C", "EA580C"},
        {"greyGradientStart", "A1A1AA", "A1A1AA"},
        {"greyGradientEnd", "71717A", "71717A"},
        {"skyGradientStart", "7DD3FC", "7DD3FC"},
        {"skyGradientEnd", "0EA5E9", "0EA5E9"},
    };
    for (const auto& row : rows) {
      QTest::newRow(row[0]) << QByteArray(row[0]) << QString::fromLatin1(row[1]) << QString::fromLatin1(row[2]);
    }
  }
  // The same property read before and after a switch gives the other value, and
  // QML is told of the switch.
  void themedPairsFollowTheScheme() {
    QFETCH(QByteArray, property);
    QFETCH(QString, light);
    QFETCH(QString, dark);
    Theme theme(ThemeManager::shared());
    // The spy is attached while the scheme is light, so it counts just the switch made below.
    QSignalSpy schemeChanged(&theme, &Theme::schemeChanged);
    // An unknown property name yields an invalid colour, whose rgba() is opaque black. A row with
    // 000000 as its light value would still match here, and its dark value is what exposes the
    // mistake.
    QCOMPARE(theme.property(property).value<QColor>().rgba(), Theme::colorFromHex(light).rgba());
    useScheme(ColorScheme::Dark);
    QCOMPARE(theme.property(property).value<QColor>().rgba(), Theme::colorFromHex(dark).rgba());
    // Rows with the same colour in both schemes expect the signal too, because it reports the
    // scheme and not a changed colour.
    QCOMPARE(schemeChanged.count(), 1);
  }

  void faceColoursByStyle_data() {
    QTest::addColumn<bool>("menu");
    QTest::addColumn<ColorScheme>("scheme");
    QTest::addColumn<int>("style");
    QTest::addColumn<QColor>("label");
    QTest::addColumn<QColor>("plate");
    const QColor white(Qt::white);
    // Must stay equal to the value the test assigns to the color property, since the Colored rows
    // expect it back.
    const QColor purple = hex("7C3AED");
    // The style travels as an int because buttons and menu buttons have separate style enums but
    // share this column.
    const auto row = [](const char* name, bool menu, ColorScheme scheme, int style, QColor label, QColor plate) {
      QTest::newRow(name) << menu << scheme << style << label << plate;
    };
    row("button default, light", false, ColorScheme::Light, AppButtonStyle::Default, hex("242424"), hex("ECECEC"));
    row("button default, dark", false, ColorScheme::Dark, AppButtonStyle::Default, hex("DFDFDF"), hex("31302F"));
    row("button primary, light", false, ColorScheme::Light, AppButtonStyle::Primary, white, hex("0088FF"));
    row("button primary, dark", false, ColorScheme::Dark, AppButtonStyle::Primary, white, hex("0091FF"));
    row("button secondary, light", false, ColorScheme::Light, AppButtonStyle::Secondary, hex("1A1A1A"), hex("E6E6E6"));
    row("button secondary, dark", false, ColorScheme::Dark, AppButtonStyle::Secondary, hex("F5F5F5"), hex("141414"));
    // The destructive plate is the label's own red at 23 % opacity, in both schemes.
    row("button destructive, light", false, ColorScheme::Light, AppButtonStyle::Destructive, hex("FF383C"),
        withAlpha(hex("FF383C"), 0.23f));
    row("button destructive, dark", false, ColorScheme::Dark, AppButtonStyle::Destructive, hex("FF4245"),
        withAlpha(hex("FF4245"), 0.23f));
    // Qt::transparent converts to QColor(0, 0, 0, 0), so the plate has to be exactly that, not the
    // accent colour with zero alpha.
    row("button borderless, light", false, ColorScheme::Light, AppButtonStyle::Borderless, hex("0088FF"),
        Qt::transparent);
    row("button borderless, dark", false, ColorScheme::Dark, AppButtonStyle::Borderless, hex("0091FF"),
        Qt::transparent);
    // The two kinds of button differ in this style: here the given colour is both label and plate,
    // while the menu button puts a white label on it.
    row("button colored: label in the plate colour", false, ColorScheme::Dark, AppButtonStyle::Colored, purple, purple);
    row("menu default, dark", true, ColorScheme::Dark, AppMenuButtonStyle::Default, hex("DFDFDF"), hex("31302F"));
    row("menu primary, light", true, ColorScheme::Light, AppMenuButtonStyle::Primary, white, hex("0088FF"));
    row("menu destructive, dark", true, ColorScheme::Dark, AppMenuButtonStyle::Destructive, hex("FF4245"),
        withAlpha(hex("FF4245"), 0.23f));
    row("menu colored: white label", true, ColorScheme::Light, AppMenuButtonStyle::Colored, white, purple);
  }
  void faceColoursByStyle() {
    QFETCH(bool, menu);
    QFETCH(ColorScheme, scheme);
    QFETCH(int, style);
    QFETCH(QColor, label);
    QFETCH(QColor, plate);
    useScheme(scheme);
    // Both classes are used through their common base, so one test body serves the two kinds of
    // button.
    std::unique_ptr<StyledFaceColors> colors;
    if (menu) {
      colors = std::make_unique<AppMenuButtonColors>();
    } else {
      colors = std::make_unique<AppButtonColors>();
    }
    // The name has to match a declared property. QObject stores an unknown name as a dynamic
    // property, and the colours would then stay those of the default style.
    colors->setProperty("style", style);
    // Set for every style, so the rows other than Colored also show that this colour is ignored
    // there.
    colors->setProperty("color", hex("7C3AED"));
    QCOMPARE(colors->labelColor(), label);
    QCOMPARE(colors->plateColor(), plate);
  }

  void buttonOverridesReplaceOneColourEach() {
    AppButtonColors colors;
    // Primary in light starts as white on 0088FF. The white label checked after the plate override
    // therefore shows that the label was left alone.
    colors.setProperty("style", int(AppButtonStyle::Primary));
    colors.setProperty("backgroundColorOverride", hex("4F46E5"));
    QCOMPARE(colors.plateColor(), hex("4F46E5"));
    QCOMPARE(colors.labelColor(), QColor(Qt::white));
    colors.setProperty("labelColorOverride", hex("22C55E"));
    QCOMPARE(colors.labelColor(), hex("22C55E"));
  }

  void dropdownRowTextColour_data() {
    QTest::addColumn<ColorScheme>("scheme");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("destructive");
    QTest::addColumn<QColor>("text");
    QTest::newRow("plain, light") << ColorScheme::Light << false << false << hex("000000");
    QTest::newRow("plain, dark") << ColorScheme::Dark << false << false << hex("F3F3F5");
    QTest::newRow("destructive, dark") << ColorScheme::Dark << false << true << hex("FF4245");
    // Destructive alone would give FF383C in light, so 8E8E93 can only come from the lock being
    // looked at first.
    QTest::newRow("locked wins over destructive") << ColorScheme::Light << true << true << hex("8E8E93");
  }
  void dropdownRowTextColour() {
    QFETCH(ColorScheme, scheme);
    QFETCH(bool, locked);
    QFETCH(bool, destructive);
    QFETCH(QColor, text);
    useScheme(scheme);
    AppDropdownRowColors colors;
    colors.setProperty("isLocked", locked);
    colors.setProperty("isDestructive", destructive);
    QCOMPARE(colors.textColor(), text);
  }

  void textFieldBorder_data() {
    QTest::addColumn<ColorScheme>("scheme");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QColor>("border");
    QTest::newRow("idle, light") << ColorScheme::Light << false << false << hex("C6C6C8");
    QTest::newRow("idle, dark") << ColorScheme::Dark << false << false << hex("5A5A60");
    QTest::newRow("focused, light") << ColorScheme::Light << false << true << hex("0088FF");
    QTest::newRow("focused, dark") << ColorScheme::Dark << false << true << hex("0091FF");
    // Both flags are set. Focus alone would give 0088FF, so E5E5EA shows that the disabled state
    // decides first.
    QTest::newRow("disabled wins over focus, light") << ColorScheme::Light << true << true << hex("E5E5EA");
    QTest::newRow("disabled, dark") << ColorScheme::Dark << true << false << hex("3A3A3C");
  }
  void textFieldBorder() {
    QFETCH(ColorScheme, scheme);
    QFETCH(bool, disabled);
    QFETCH(bool, focused);
    QFETCH(QColor, border);
    useScheme(scheme);
    AppTextFieldColors colors;
    colors.setProperty("isDisabled", disabled);
    colors.setProperty("isFocused", focused);
    QCOMPARE(colors.borderColor(), border);
  }

  // Bindings on a control's colours are told when the scheme changes.
  void controlColoursNotifyOnSchemeChange() {
    // Only a real change of scheme is announced, so the count of one below depends on starting
    // from light.
    useScheme(ColorScheme::Light);
    AppButtonColors colors;
    QSignalSpy changed(&colors, &ControlColors::changed);
    useScheme(ColorScheme::Dark);
    QCOMPARE(changed.count(), 1);
    // No style was set, so this is the default style's plate, which goes from ECECEC to 31302F.
    QCOMPARE(colors.plateColor(), hex("31302F"));
  }

  void blendGoesChannelByChannel() {
    // The start is half transparent and the end opaque, so the blend has to move alpha as well as
    // the colour channels.
    const QColor from = withAlpha(hex("E5E5E7"), 0.5f);
    const QColor to = hex("4F46E5");
    // At both ends the input must come back unchanged in 8-bit terms, alpha included.
    QCOMPARE(Theme::blend(from, to, 0).rgba(), from.rgba());
    QCOMPARE(Theme::blend(from, to, 1).rgba(), to.rgba());
    const QColor half = Theme::blend(from, to, 0.5);
    // Red is (229 + 79 + 1) / 2 = 154 and blue (231 + 229 + 1) / 2 = 230 in integer division. The
    // channels are averaged without regard to alpha; weighting them by it would give a red of
    // about 129.
    QCOMPARE(half.red(), (0xE5 + 0x4F + 1) / 2);
    QCOMPARE(half.blue(), (0xE7 + 0xE5 + 1) / 2);
    // Alpha is averaged like the rest, (0.5 + 1) / 2 = 0.75. The tolerance is needed because 0.5
    // has no exact 16-bit value.
    QVERIFY(qAbs(half.alphaF() - 0.75f) < 0.001f);
  }

  void fontsUseTheDesktopFamilies() {
    const QFont title = Theme::font(15, QFont::DemiBold);
    // pixelSize() returns -1 for a font sized in points, so this also proves that the size was
    // given in pixels.
    QCOMPARE(title.pixelSize(), 15);
    QCOMPARE(title.weight(), QFont::DemiBold);
    // The rounded variant resolves to the very same font as the plain one for equal size and
    // weight.
    QCOMPARE(Theme::roundedFont(11, QFont::Medium), Theme::font(11, QFont::Medium));
    const QFont mono = Theme::monospacedFont(11, QFont::Medium);
    // QFontInfo describes the font that was actually matched, so this fails when the desktop
    // substitutes a proportional one.
    QVERIFY(QFontInfo(mono).fixedPitch());
    QCOMPARE(mono.pixelSize(), 11);
  }
};

// Creates the GUI application before the test object, as font lookup requires. The moc include has
// to follow because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(PaletteTest)
#include "palette_test.moc"
