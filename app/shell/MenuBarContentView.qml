import QtQuick
import QtQuick.Layouts
import Murmurine

// The tray's window: whether the program is ready, recording or
// transcribing, and the buttons to start or stop listening, to open the
// dashboard and to quit.
Item {
    id: root

    // AppState's session; tests give their own.
    property bool isProcessing: AppState.isProcessing
    property bool isListening: AppState.dictationState === DictationState.Listening
    // The toggle shortcut in force, in the desktop's words.
    property string toggleShortcut: AppState.shortcutDisplayText(AppState.settings.shortcutToggle)
    // Asked of the window that holds the view, after each command.
    signal closeRequested()

    // 220, or wider when the status row needs it (a long shortcut name).
    implicitWidth: Math.max(220, statusRow.implicitWidth + statusRow.Layout.leftMargin + statusRow.Layout.rightMargin)
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 0

        RowLayout {
            id: statusRow
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            spacing: 10

            Rectangle {
                objectName: "statusDot"
                implicitWidth: 8
                implicitHeight: 8
                radius: 4
                color: root.isProcessing ? Theme.colorFromHex("F97316")
                       : root.isListening ? Theme.colorFromHex("EF4444") : Theme.colorFromHex("4CAF50")
            }

            Text {
                objectName: "statusLabel"
                Layout.fillWidth: true
                // As wide as the widest state, so the window keeps its width.
                Layout.preferredWidth: widestStatus.advanceWidth
                text: root.isProcessing ? qsTr("Transcribing")
                      : root.isListening ? qsTr("Recording") : qsTr("Ready")
                font: Theme.font(12, Font.DemiBold)
                color: Theme.primaryText

                TextMetrics {
                    id: widestStatus
                    font: Theme.font(12, Font.DemiBold)
                    text: qsTr("Transcribing")
                }
            }

            Rectangle {
                implicitWidth: badge.implicitWidth + 12
                implicitHeight: badge.implicitHeight + 4
                radius: 4
                color: Theme.subtleFill

                Text {
                    id: badge
                    objectName: "toggleShortcutBadge"
                    anchors.centerIn: parent
                    text: root.toggleShortcut
                    font: Theme.monospacedFont(11, Font.Medium)
                    color: Theme.tertiaryText
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.outline
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 6
            spacing: 2

            MenuBarButton {
                objectName: "listenButton"
                title: root.isListening ? "Stop Listening" : "Start Listening"
                icon: root.isListening ? "stop.circle" : "mic.fill"
                iconColor: Theme.colorFromHex("FF453A")
                onClicked: {
                    AppState.toggleDictation()
                    root.closeRequested()
                }
            }
            MenuBarButton {
                objectName: "dashboardButton"
                title: "Open Dashboard"
                icon: "square.grid.2x2"
                iconColor: Theme.accent
                onClicked: {
                    ShellCommands.openDashboardWindow()
                    root.closeRequested()
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                color: Theme.outline
            }
            MenuBarButton {
                objectName: "quitButton"
                title: "Quit Murmurine"
                icon: "power"
                iconColor: Theme.tertiaryText
                onClicked: ShellCommands.quit()
            }
        }
    }
}
