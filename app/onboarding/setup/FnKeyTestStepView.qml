import QtQuick
import Murmurine

// Proves that the Fn-role key reaches the application before the user is
// asked to dictate with it: the key lights up green while held, and the first
// hold lets the flow go on.
OnboardingStep {
    id: root

    readonly property color green: Theme.colorFromHex("22C55E")
    readonly property color darkGreen: Theme.colorFromHex("16A34A")
    readonly property bool held: monitor.held

    width: column.implicitWidth
    height: column.implicitHeight

    FnKeyMonitor {
        id: monitor
        appState: AppState
        onHeldChanged: if (monitor.held) root.flow.fnKeyTested = true
    }

    Column {
        id: column
        leftPadding: 80
        rightPadding: 80
        spacing: 48

        StepHeader {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 560
            spacing: 12
            title: "Test your shortcut key"
            subtitle: "Hold the " + AppState.fnKeyLabel + " key on your keyboard — watch it turn green"
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 28

            FnKeyTestCap {
                objectName: "fnKeyCap"
                anchors.horizontalCenter: parent.horizontalCenter
                label: AppState.fnKeyLabel
                held: root.held
                green: root.green
                darkGreen: root.darkGreen
            }

            // Keeps its height while empty, so that the step does not jump.
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.max(working.implicitWidth, hint.implicitWidth)
                height: Math.max(working.implicitHeight, hint.implicitHeight)

                Row {
                    id: working
                    objectName: "keyWorking"
                    anchors.centerIn: parent
                    spacing: 6
                    visible: opacity > 0
                    opacity: root.flow.fnKeyTested && !root.held ? 1 : 0
                    scale: opacity > 0 ? 0.85 + 0.15 * opacity : 0.85

                    Behavior on opacity { NumberAnimation { duration: 200 } }

                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "checkmark.circle.fill"
                        size: 16
                        color: root.green
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Your key is working"
                        textFormat: Text.PlainText
                        font: Theme.font(16, Font.Medium)
                        color: root.green
                    }
                }
                Text {
                    id: hint
                    objectName: "pressHint"
                    anchors.centerIn: parent
                    visible: !root.flow.fnKeyTested && !root.held
                    text: "Press and hold the " + AppState.fnKeyLabel + " key on your keyboard"
                    textFormat: Text.PlainText
                    font: Theme.font(15)
                    color: Theme.colorFromHex("8E8E93")
                }
            }
        }
    }
}
