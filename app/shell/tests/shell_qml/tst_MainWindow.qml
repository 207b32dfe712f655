import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The main window's alert when the server ends the session: it opens over the
// sign-in page, and its button closes it.
TestCase {
    id: testCase
    name: "MainWindow"
    when: windowShown

    Component {
        id: windowComponent
        MainWindow {
            visible: true
        }
    }

    function test_anExpiredSessionOpensTheAlertOverTheSignInPage() {
        const window = createTemporaryObject(windowComponent, testCase,
                                             { updateManager: ShellFixture.makeUpdateManager() })
        verify(waitForRendering(window.contentItem))
        const alert = findChild(window, "sessionExpiredAlert")
        verify(!alert.opened)
        verify(AppState.isAuthenticated)

        ShellFixture.expireSession()
        tryCompare(alert, "opened", true)
        verify(!AppState.isAuthenticated)
        compare(alert.title, "Session expired")
        verify(findChild(window.contentItem, "signInButton") !== null)

        mouseClick(alert.footer.contentChildren[0])
        tryCompare(alert, "opened", false)
    }
}
