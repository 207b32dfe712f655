import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The account page shows the session's address and signs out at once.
TestCase {
    id: testCase
    name: "AccountPage"
    when: windowShown
    visible: true
    width: 760
    height: 680

    Component {
        id: frameComponent

        PageFrame {}
    }
    Component {
        id: pageComponent

        AccountView {
            anchors.fill: parent
        }
    }

    function openPage() {
        const frame = createTemporaryObject(frameComponent, testCase)
        const page = createTemporaryObject(pageComponent, frame)
        tryVerify(() => !isPolishScheduled(page))
        return page
    }

    function test_aShowsTheSignedInAddress() {
        const page = openPage()
        tryCompare(findChild(page, "emailText"), "text", "ada@example.com")
    }

    function test_bLongAddressStaysOnOneLineShortenedInTheMiddle() {
        const page = openPage()
        const email = findChild(page, "emailText")
        tryCompare(email, "text", "ada@example.com")
        page.parent.width = 150
        tryVerify(() => email.truncated)
        verify(email.width > 0 && email.width < email.implicitWidth)
        compare(email.lineCount, 1)
        compare(email.elide, Text.ElideMiddle)
    }

    function test_zScreenshots() {
        const page = openPage()
        for (const [mode, scheme] of [[ThemeManager.AppearanceMode.Light, "light"],
                                      [ThemeManager.AppearanceMode.Dark, "dark"]]) {
            ThemeManager.appearanceMode = mode
            waitForRendering(page)
            const path = SettingsFixture.screenshotPath("account-" + scheme + ".png")
            grabImage(page.parent).save(path)
            verify(SettingsFixture.pixelCount(path, Theme.windowBackground) > 100000, "background")
            verify(SettingsFixture.pixelCount(path, Theme.cardBackground) > 5000, "cards")
            verify(SettingsFixture.pixelCount(path, Theme.magenta) > 10, "the profile symbols")
            verify(SettingsFixture.pixelCount(path, Theme.colorFromHex("EF4444")) > 10, "the sign-out red")
        }
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
    }

    // Last: it ends the session, and with it the claims.
    function test_zzSignOutIsImmediateAndTheAddressFallsBack() {
        const page = openPage()
        const email = findChild(page, "emailText")
        tryCompare(email, "text", "ada@example.com")
        mouseClick(findChild(page, "signOutButton"))
        compare(AppState.isAuthenticated, false)
        compare(AppState.claimsBundle, undefined)
        compare(email.text, "Murmurine User")
    }
}
