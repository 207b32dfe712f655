import QtQuick
import QtTest
import Murmurine

// The sign-in page over a signed-out AppState whose build has no Google
// client: pressing the button reports that sign-in is not available.
TestCase {
    id: testCase
    name: "AuthView"
    when: windowShown
    visible: true
    width: 1000
    height: 640

    AuthView {
        id: page
        anchors.fill: parent
    }

    function cleanup() {
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
    }

    function test_errorRowAppearsWhenTheButtonFails() {
        const row = findChild(page, "errorRow")
        const button = findChild(page, "signInButton")
        compare(AppState.authError, undefined)
        compare(row.visible, false)
        compare(findChild(page, "signInButtonLabel").text, "Continue with Google")

        mouseClick(button)
        compare(AppState.authError, "Google sign-in is not available.")
        compare(row.visible, true)
        compare(findChild(page, "errorText").text, "Google sign-in is not available.")
        // The error row sits between the heading and the button.
        verify(row.mapToItem(page, 0, 0).y < button.mapToItem(page, 0, 0).y)
        verify(button.activeFocus)
    }

    function test_columnKeepsItsWidth() {
        const column = findChild(page, "formColumn")
        compare(column.width, 420 - 2 * 48)
    }

    function test_colorsFollowTheScheme_data() {
        return [
            { tag: "light", mode: ThemeManager.AppearanceMode.Light,
              background: "#FFFFFF", plate: "#F5F5F7", outline: "#E5E5E7", label: "#000000" },
            { tag: "dark", mode: ThemeManager.AppearanceMode.Dark,
              background: "#21201E", plate: "#3B3B41", outline: "#5A5A60", label: "#F3F3F5" },
        ]
    }
    function test_colorsFollowTheScheme(data) {
        ThemeManager.appearanceMode = data.mode
        verify(Qt.colorEqual(page.color, data.background))
        const plate = findChild(page, "signInButtonPlate")
        verify(Qt.colorEqual(plate.color, data.plate))
        verify(Qt.colorEqual(plate.border.color, data.outline))
        verify(Qt.colorEqual(findChild(page, "signInButtonLabel").color, data.label))
    }
}
