/*
 * Checks how a ThemeManager combines the stored mode with the desktop's preference into a scheme,
 * and when it stores or announces a change. The tests build their own managers over a temporary
 * ini file and a fake desktop, so the shared manager stays out of it. init() resets both inputs
 * before each row, and start() then behaves like a launch with whatever the test has stored by
 * then. Spies are attached after the setup, so their counts cover only the steps that follow.
 */
#include "ui/theme/theme_manager.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "fake_system_appearance.h"

using namespace murmurine::ui;
using murmurine::ui::testing::FakeSystemAppearance;

// Lets addColumn() and QFETCH carry the optional as a column type. It has to stand at global
// scope, ahead of their first use.
Q_DECLARE_METATYPE(std::optional<AppearanceMode>)

class ThemeManagerTest : public QObject {
  Q_OBJECT

 private:
  // Members are destroyed in reverse order, so the directory outlives the settings, which may
  // still write their file when destroyed.
  QTemporaryDir dir_;
  std::unique_ptr<QSettings> defaults_;
  FakeSystemAppearance system_;

  // A manager over the current user defaults, as at a fresh start.
  std::unique_ptr<ThemeManager> start() { return std::make_unique<ThemeManager>(&system_, defaults_.get()); }
  // Reads through the same QSettings object the managers write to, so a value is visible before it
  // reaches the disk. A missing key gives an invalid QVariant.
  QVariant storedMode() const { return defaults_->value(QStringLiteral("appearanceMode")); }

 private slots:
  void init() {
    // The path is the same for every row, so it is clear() that drops the mode left by the row
    // before.
    defaults_ = std::make_unique<QSettings>(dir_.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
    defaults_->clear();
    system_.setPrefersDark(false);
  }

  void readsOnlyExactRawTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<AppearanceMode>>("mode");
    QTest::newRow("light") << "light" << std::optional(AppearanceMode::Light);
    QTest::newRow("dark") << "dark" << std::optional(AppearanceMode::Dark);
    QTest::newRow("auto") << "auto" << std::optional(AppearanceMode::Auto);
    QTest::newRow("capital letter") << "Dark" << std::optional<AppearanceMode>();
    QTest::newRow("other word") << "system" << std::optional<AppearanceMode>();
    QTest::newRow("blank around") << " dark" << std::optional<AppearanceMode>();
    QTest::newRow("empty") << "" << std::optional<AppearanceMode>();
  }
  void readsOnlyExactRawTexts() {
    QFETCH(QString, text);
    QFETCH(std::optional<AppearanceMode>, mode);
    QCOMPARE(ThemeManager::appearanceModeFromText(text), mode);
    // Only accepted texts have a mode to convert back; dereferencing the empty optional of the
    // other rows would be undefined.
    if (mode) QCOMPARE(ThemeManager::rawText(*mode), text);
  }

  // The stored text decides the mode at start; a missing or unknown one means
  // auto, and nothing is written back.
  void startsFromTheUserDefault_data() {
    // An invalid QVariant stands for a missing key.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<AppearanceMode>("mode");
    QTest::newRow("first run") << QVariant() << AppearanceMode::Auto;
    QTest::newRow("light") << QVariant("light") << AppearanceMode::Light;
    QTest::newRow("dark") << QVariant("dark") << AppearanceMode::Dark;
    QTest::newRow("auto") << QVariant("auto") << AppearanceMode::Auto;
    QTest::newRow("capital letter") << QVariant("Dark") << AppearanceMode::Auto;
    QTest::newRow("unknown word") << QVariant("system") << AppearanceMode::Auto;
  }
  void startsFromTheUserDefault() {
    QFETCH(QVariant, stored);
    QFETCH(AppearanceMode, mode);
    if (stored.isValid()) defaults_->setValue(QStringLiteral("appearanceMode"), stored);
    const auto theme = start();
    QCOMPARE(theme->appearanceMode(), mode);
    // The text must survive the start as it was: "Dark" still reads "Dark" although the mode
    // became auto, and on a first run the key is still missing.
    QCOMPARE(storedMode(), stored);
  }

  void resolvesTheEffectiveScheme_data() {
    QTest::addColumn<AppearanceMode>("mode");
    QTest::addColumn<bool>("systemDark");
    QTest::addColumn<ColorScheme>("scheme");
    QTest::newRow("light, light desktop") << AppearanceMode::Light << false << ColorScheme::Light;
    QTest::newRow("light, dark desktop") << AppearanceMode::Light << true << ColorScheme::Light;
    QTest::newRow("dark, light desktop") << AppearanceMode::Dark << false << ColorScheme::Dark;
    QTest::newRow("auto, light desktop") << AppearanceMode::Auto << false << ColorScheme::Light;
    QTest::newRow("auto, dark desktop") << AppearanceMode::Auto << true << ColorScheme::Dark;
  }
  void resolvesTheEffectiveScheme() {
    QFETCH(AppearanceMode, mode);
    QFETCH(bool, systemDark);
    QFETCH(ColorScheme, scheme);
    // Set before any manager exists, so the first check covers the scheme resolved at
    // construction.
    system_.setPrefersDark(systemDark);
    defaults_->setValue(QStringLiteral("appearanceMode"), ThemeManager::rawText(mode));
    QCOMPARE(start()->effectiveColorScheme(), scheme);

    // The same through an assignment from the opposite fixed mode.
    const auto theme = start();
    // Starting from the opposite scheme guarantees that the next assignment changes something.
    // With auto on a dark desktop, the manager first goes to light, then auto resolves to dark and
    // the signal fires once.
    theme->setAppearanceMode(scheme == ColorScheme::Dark ? AppearanceMode::Light : AppearanceMode::Dark);
    QSignalSpy schemeChanged(theme.get(), &ThemeManager::effectiveColorSchemeChanged);
    theme->setAppearanceMode(mode);
    QCOMPARE(theme->effectiveColorScheme(), scheme);
    QCOMPARE(schemeChanged.count(), 1);
  }

  void assignmentStoresTheModeEveryTime() {
    // With nothing stored and a light desktop this starts in auto and light, so assigning dark
    // changes both the mode and the scheme.
    const auto theme = start();
    QSignalSpy modeChanged(theme.get(), &ThemeManager::appearanceModeChanged);
    QSignalSpy schemeChanged(theme.get(), &ThemeManager::effectiveColorSchemeChanged);

    theme->setAppearanceMode(AppearanceMode::Dark);
    QCOMPARE(storedMode(), QVariant("dark"));
    QCOMPARE(theme->effectiveColorScheme(), ColorScheme::Dark);
    QCOMPARE(modeChanged.count(), 1);
    QCOMPARE(schemeChanged.count(), 1);

    // The same mode again: written again, resolved again, nothing republished.
    defaults_->remove(QStringLiteral("appearanceMode"));
    theme->setAppearanceMode(AppearanceMode::Dark);
    QCOMPARE(storedMode(), QVariant("dark"));
    QCOMPARE(modeChanged.count(), 1);
    QCOMPARE(schemeChanged.count(), 1);

    // Another manager started later finds it.
    QCOMPARE(start()->appearanceMode(), AppearanceMode::Dark);
  }

  // In auto the desktop's change is taken on a later turn of the event loop;
  // fixed modes ignore it.
  void followsTheDesktopOnlyInAuto() {
    const auto theme = start();
    QSignalSpy schemeChanged(theme.get(), &ThemeManager::effectiveColorSchemeChanged);
    system_.setPrefersDark(true);
    // The desktop has already sent its notice here, but the manager has not acted on it yet.
    QCOMPARE(theme->effectiveColorScheme(), ColorScheme::Light);
    // Runs the event loop until the scheme matches or the wait times out.
    QTRY_COMPARE(theme->effectiveColorScheme(), ColorScheme::Dark);
    QCOMPARE(schemeChanged.count(), 1);

    system_.setPrefersDark(true);  // a change notice without a change
    // Gives the deferred handling its turn; without this the count would be checked before the
    // manager could react.
    QCoreApplication::processEvents();
    QCOMPARE(schemeChanged.count(), 1);

    // Moves the scheme from dark to light, which is the second and last signal expected.
    theme->setAppearanceMode(AppearanceMode::Light);
    // Two real changes of the desktop in a row, ending on dark, the opposite of the fixed mode.
    system_.setPrefersDark(false);
    system_.setPrefersDark(true);
    QCoreApplication::processEvents();
    QCOMPARE(theme->effectiveColorScheme(), ColorScheme::Light);
    QCOMPARE(schemeChanged.count(), 2);
  }

  void themedColoursFollowTheScheme() {
    const auto theme = start();
    QCOMPARE(theme->themedColor(u"000000", u"F3F3F5"), QColor(0, 0, 0));
    // The alphas are those of the palette's shadow and overlay texts: 0x1A = 26 and 0x1F = 31 in
    // light, 0x66 = 102 and 0x80 = 128 in dark.
    QCOMPARE(theme->themedShadowColor().rgba(), qRgba(0, 0, 0, 26));
    QCOMPARE(theme->themedBlackOverlayColor().rgba(), qRgba(0, 0, 0, 31));

    theme->setAppearanceMode(AppearanceMode::Dark);
    QCOMPARE(theme->themedColor(u"000000", u"F3F3F5"), QColor(0xF3, 0xF3, 0xF5));
    QCOMPARE(theme->themedShadowColor().rgba(), qRgba(0, 0, 0, 102));
    QCOMPARE(theme->themedBlackOverlayColor().rgba(), qRgba(0, 0, 0, 128));
  }

  // The application palette follows the mode only when asked to, and auto
  // gives the desktop's palette back.
  void appliesTheAppearanceToTheApplicationPalette() {
    // Has to be read before the first applyAppearance(), because it is the reference for the
    // return to auto at the end.
    const QColor desktopWindow = QGuiApplication::palette().color(QPalette::Window);
    const auto theme = start();
    theme->setAppearanceMode(AppearanceMode::Dark);
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), desktopWindow);
    theme->applyAppearance();
    // These are the dark values of windowBackground and primaryText.
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), QColor(0x21, 0x20, 0x1E));
    QCOMPARE(QGuiApplication::palette().color(QPalette::Text), QColor(0xF3, 0xF3, 0xF5));

    theme->setAppearanceMode(AppearanceMode::Light);
    theme->applyAppearance();
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), QColor(Qt::white));

    // The fake desktop is light, yet auto must bring back the captured colour rather than apply
    // the light pair. This also leaves the process-wide palette as the test found it.
    theme->setAppearanceMode(AppearanceMode::Auto);
    theme->applyAppearance();
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), desktopWindow);
  }
};

QTEST_MAIN(ThemeManagerTest)
#include "theme_manager_test.moc"
