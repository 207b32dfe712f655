import QtQuick
import QtQuick.Controls
import QtTest
import Murmurine
import MurmurineTesting

// In a Wayland session the main window says, once, that an X11 session is
// needed; its button dismisses the alert for the rest of the run.
TestCase {
    id: testCase
    name: "WaylandAlert"
    when: windowShown

    Component {
        id: windowComponent
        MainWindow {
            visible: true
        }
    }

    function openWindow() {
        const window = createTemporaryObject(windowComponent, testCase,
                                             { updateManager: WaylandFixture.makeUpdateManager() })
        verify(waitForRendering(window.contentItem))
        return window
    }

    function test_theAlertSaysSoOnce() {
        const alert = findChild(openWindow(), "waylandSessionAlert")
        tryCompare(alert, "opened", true)
        compare(alert.title, "X11 Session Needed")
        mouseClick(alert.standardButton(Dialog.Ok))
        tryCompare(alert, "opened", false)

        // The main window comes back as a new window after a close: no second alert.
        const again = findChild(openWindow(), "waylandSessionAlert")
        verify(!again.visible)
        verify(!again.opened)
    }
}
