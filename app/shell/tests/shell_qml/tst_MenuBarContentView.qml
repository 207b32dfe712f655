import QtQuick
import QtTest
import Murmurine

// The tray's window: the status row for each state of the session, the first
// button following the dictation state only, and the commands it sends.
TestCase {
    id: testCase
    name: "MenuBarContentView"
    when: windowShown
    visible: true
    width: 220
    height: 200

    Component {
        id: viewComponent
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

    function test_statusRows_data() {
        return [
            { tag: "transcribing while listening", processing: true, listening: true,
              dot: "#F97316", label: "Transcribing", button: "Stop Listening" },
            { tag: "transcribing", processing: true, listening: false,
              dot: "#F97316", label: "Transcribing", button: "Start Listening" },
            { tag: "recording", processing: false, listening: true,
              dot: "#EF4444", label: "Recording", button: "Stop Listening" },
            { tag: "ready", processing: false, listening: false,
              dot: "#4CAF50", label: "Ready", button: "Start Listening" },
        ]
    }
    function test_statusRows(data) {
        const view = createTemporaryObject(viewComponent, testCase,
                                           { isProcessing: data.processing, isListening: data.listening })
        verify(Qt.colorEqual(findChild(view, "statusDot").color, data.dot))
        compare(findChild(view, "statusLabel").text, data.label)
        compare(findChild(findChild(view, "listenButton"), "title").text, data.button)
    }

    // The badge names the toggle shortcut in force in the desktop's words;
    // the window is 220 wide, or as wide as the badge needs, in every state.
    function test_readsAppStateAndHasItsWidth() {
        const view = createTemporaryObject(viewComponent, testCase)
        compare(findChild(view, "statusLabel").text, "Ready")
        const badge = findChild(view, "toggleShortcutBadge")
        compare(badge.text, AppState.shortcutDisplayText(AppState.settings.shortcutToggle))
        compare(badge.text, "Double-tap Right Ctrl")
        const width = view.width
        verify(width >= 220, width)
        for (const processing of [true, false]) {
            view.isProcessing = processing
            compare(view.width, width)
            const box = badge.parent.mapToItem(view, 0, 0, badge.parent.width, badge.parent.height)
            verify(box.x + box.width <= view.width - 14, JSON.stringify(box))
        }
        const narrow = createTemporaryObject(viewComponent, testCase, { toggleShortcut: "Ctrl+K" })
        compare(narrow.width, 220)
    }

    function test_commandsReachTheProgram() {
        const view = createTemporaryObject(viewComponent, testCase)
        const closeRequests = createTemporaryObject(closeSpyComponent, testCase, { target: view })
        mouseClick(findChild(view, "dashboardButton"))
        compare(dashboardSpy.count, 1)
        compare(closeRequests.count, 1)
        mouseClick(findChild(view, "quitButton"))
        compare(quitSpy.count, 1)
    }

    Component {
        id: closeSpyComponent
        SignalSpy {
            signalName: "closeRequested"
        }
    }
}
