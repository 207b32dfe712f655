import QtQuick
import QtTest
import Murmurine

// The singletons as views see them.
TestCase {
    name: "Theme"

    function cleanup() {
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
    }

    Text {
        id: boundText
        color: Theme.primaryText
    }

    function test_bindingsFollowTheScheme() {
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
        compare(ThemeManager.isDark, false)
        verify(Qt.colorEqual(boundText.color, "#000000"))
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Dark
        compare(ThemeManager.effectiveColorScheme, ThemeManager.ColorScheme.Dark)
        verify(Qt.colorEqual(boundText.color, "#F3F3F5"))
        verify(Qt.colorEqual(Theme.accent, "#0091FF"))
    }

    function test_symbolsAndHexColours() {
        compare(Symbols.glyph("xmark").length, 1)
        verify(Qt.colorEqual(Theme.colorFromHex("#7C3AED"), "#7C3AED"))
        compare(Theme.font(15, Font.DemiBold).pixelSize, 15)
    }
}
