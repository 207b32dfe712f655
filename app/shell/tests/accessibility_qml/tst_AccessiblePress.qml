import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// A screen reader presses every button of the main window's sidebar, the
// dashboard's bar, the dictation page and the tray window through their
// Press action, and each does what a click does; each has a name.
TestCase {
    id: testCase
    name: "AccessiblePress"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    Component {
        id: mainComponent
        MainLayout {
            width: 1200
            height: 800
        }
    }
    Component {
        id: trayComponent
        MenuBarContentView {}
    }
    SignalSpy {
        id: dashboardSpy
        target: ShellCommands
        signalName: "dashboardRequested"
    }
    SignalSpy {
        id: quitSpy
        target: ShellCommands
        signalName: "quitRequested"
    }

    function init() {
        AppState.navigate(SidebarItem.Dashboard)
    }

    function press(root, objectName, name) {
        const control = findChild(root, objectName)
        verify(control, objectName)
        compare(AccessibilityFixture.press(control), name, objectName)
    }

    function test_theSidebarAndTheAccountButton_data() {
        return [
            { tag: "Persona", row: "sidebarRow_PreferencesView", item: SidebarItem.Preferences },
            { tag: "Dictionary", row: "sidebarRow_DictionaryView", item: SidebarItem.Dictionary },
            { tag: "Actions", row: "sidebarRow_ActionsView", item: SidebarItem.Actions },
            { tag: "History", row: "sidebarRow_HistoryView", item: SidebarItem.History },
            { tag: "Stats", row: "sidebarRow_StatsView", item: SidebarItem.Stats },
            { tag: "Settings", row: "sidebarRow_SettingsView", item: SidebarItem.Settings },
            { tag: "Account", row: "accountButton", item: SidebarItem.Account }
        ]
    }
    function test_theSidebarAndTheAccountButton(data) {
        const window = createTemporaryObject(mainComponent, testCase)
        press(window, data.row, data.tag)
        compare(AppState.selectedNavItem, data.item)
        press(window, "sidebarRow_DashboardView", "Dashboard")
        compare(AppState.selectedNavItem, SidebarItem.Dashboard)
    }

    function test_backAndForward() {
        const window = createTemporaryObject(mainComponent, testCase)
        AppState.navigate(SidebarItem.Stats)
        AppState.navigate(SidebarItem.Dashboard)
        press(window, "backButton", "Back")
        compare(AppState.selectedNavItem, SidebarItem.Stats)
        AppState.goBack()
        compare(AppState.selectedNavItem, SidebarItem.Dashboard)
        verify(AppState.canGoForward)
        press(window, "forwardButton", "Forward")
        compare(AppState.selectedNavItem, SidebarItem.Stats)
    }

    function test_recordAndStopOnTheDictationPage() {
        AppState.navigate(SidebarItem.Dictation)
        const window = createTemporaryObject(mainComponent, testCase)
        press(window, "recordButton", "Record")
        tryCompare(AppState, "isRecording", true)
        press(window, "recordButton", "Stop")
        AccessibilityFixture.raiseState(2)
        tryCompare(AppState, "isRecording", false)
        AccessibilityFixture.raiseState(0)
        tryCompare(AppState, "isProcessing", false)
    }

    function test_theTrayWindowsButtons() {
        const tray = createTemporaryObject(trayComponent, testCase)
        const closes = createTemporaryObject(closeSpyComponent, testCase, { target: tray })
        press(tray, "listenButton", "Start Listening")
        tryCompare(AppState, "isRecording", true)
        compare(closes.count, 1)
        press(tray, "listenButton", "Stop Listening")
        AccessibilityFixture.raiseState(2)
        tryCompare(AppState, "isRecording", false)
        AccessibilityFixture.raiseState(0)
        tryCompare(AppState, "isProcessing", false)
        compare(closes.count, 2)

        dashboardSpy.clear()
        press(tray, "dashboardButton", "Open Dashboard")
        compare(dashboardSpy.count, 1)
        compare(closes.count, 3)
        quitSpy.clear()
        press(tray, "quitButton", "Quit Murmurine")
        compare(quitSpy.count, 1)
    }

    Component {
        id: closeSpyComponent
        SignalSpy {
            signalName: "closeRequested"
        }
    }
}
